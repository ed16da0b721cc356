// Open documents, their order, and selection.
#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/tests/TestSupport.h"

namespace sim::indesign::test {
namespace {

// Names from the front document backwards; value() asserts that each index below documentCount()
// gives a document.
QStringList names(Application& app)
{
    QStringList names;
    for (int i = 0; i < app.documentCount(); ++i)
        names << app.documentAt(i).value()->document.name;
    return names;
}

TEST(Application, DocumentsAreKeptFrontToBack)
{
    PreparedExample example;
    Application& app = example.app;
    // The sample starts in front, and the paths come in the same order as the names.
    EXPECT_EQ(names(app), (QStringList { "Sample Layout.indd", "Second Layout.indd" }));
    EXPECT_EQ(app.documentPaths(), (QStringList { example.samplePath, example.secondPath }));

    ASSERT_TRUE(app.bringToFront("Second Layout.indd"));
    EXPECT_EQ(names(app), (QStringList { "Second Layout.indd", "Sample Layout.indd" }));

    // Opening an open document brings it forward without reading it again.
    example.sample->selection = { 241 };
    const Result<OpenDocument*> reopened = app.open(example.samplePath);
    ASSERT_TRUE(reopened);
    // Pointer and selection both have to survive: the selection was set only on the open object,
    // so a document read anew from the file would not have it.
    EXPECT_EQ(reopened.value(), example.sample);
    EXPECT_EQ(reopened.value()->selection, QList<GraphicId> { 241 });
    EXPECT_EQ(names(app), (QStringList { "Sample Layout.indd", "Second Layout.indd" }));
}

TEST(Application, UnknownDocumentsAreNoSuchObject)
{
    PreparedExample example;
    Application& app = example.app;
    EXPECT_EQ(app.bringToFront("Third.indd").code(), kNoSuchObjectErr);
    EXPECT_EQ(app.documentNamed("Third.indd").code(), kNoSuchObjectErr);
    // Two documents are open, so 2 is the first index past the end.
    EXPECT_EQ(app.documentAt(2).code(), kNoSuchObjectErr);
    EXPECT_EQ(app.documentAt(-1).code(), kNoSuchObjectErr);
    EXPECT_EQ(app.documentNamed("Second Layout.indd").value(), example.second);

    // A lone brace is not valid JSON. The failed open must leave both the count and the front
    // document as they were.
    const QString bad = example.tree.add("Bad.indd", "{");
    const Result<OpenDocument*> opened = app.open(bad);
    EXPECT_EQ(opened.code(), kCorruptDocumentErr);
    EXPECT_EQ(app.documentCount(), 2);
    EXPECT_EQ(names(app).first(), "Sample Layout.indd");
}

TEST(Application, RevealSelectsAndShowsOneGraphic)
{
    PreparedExample example;
    OpenDocument& sample = *example.sample;
    // Two graphics are selected first, so that reveal has to replace the selection and not add to
    // it.
    ASSERT_TRUE(example.app.select(sample, { 241, 245 }));
    ASSERT_TRUE(example.app.reveal(sample, 270));
    EXPECT_EQ(sample.selection, QList<GraphicId> { 270 });
    EXPECT_EQ(sample.shownGraphic, 270);
    EXPECT_TRUE(example.second->selection.isEmpty());
}

} // namespace
} // namespace sim::indesign::test
