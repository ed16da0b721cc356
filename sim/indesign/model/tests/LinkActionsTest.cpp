// Relink, update, embed and print status, on the prepared example.
#include "sim/indesign/model/LinkActions.h"

#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QFileInfo>

#include <functional>

namespace sim::indesign::test {
namespace {

TEST(LinkActions, RelinkRecordsTheNewFileAndKeepsTheId)
{
    // Graphic 255 starts with its file missing from the work folder, which is why the copy is
    // taken from the original examples.
    PreparedExample example;
    testsupport::FixtureTree elsewhere;
    const QString found = elsewhere.addFolder("found") + "/boats.jpg";
    ASSERT_TRUE(QFile::copy(example.original("boats.jpg"), found));
    ASSERT_EQ(example.status(*example.sample, 255), LinkStatus::missing);

    // The path is given with a needless "./" in it. The link must store the cleaned form, or the
    // comparison with the plain path below would fail.
    const Result<GraphicId> relinked
        = example.app.relink(*example.sample, 255, elsewhere.path("found/./boats.jpg"));
    ASSERT_TRUE(relinked) << relinked.error().message.toStdString();
    EXPECT_EQ(relinked.value(), 255);
    const Link& link = *example.sample->document.findGraphic(255)->link;
    EXPECT_EQ(link.path, found);
    // Size and time are taken from the newly found file, not carried over from the old link, and
    // the status then turns to normal.
    EXPECT_EQ(link.size, QFileInfo(found).size());
    EXPECT_EQ(
        link.modified.toMSecsSinceEpoch(), QFileInfo(found).lastModified().toMSecsSinceEpoch());
    EXPECT_EQ(example.status(*example.sample, 255), LinkStatus::normal);
}

TEST(LinkActions, RelinkTakesTheTypeAndKindOfTheNewFile)
{
    // Graphic 290 starts as an embedded image. Relinking it to a PDF has to change its kind and
    // type and clear the embedded flag, and relinking to a TIFF has to turn it back into an image.
    PreparedExample example;
    ASSERT_TRUE(example.app.relink(*example.sample, 290, example.picture("brochure.pdf")));
    // This reference is kept across the second relink, so it counts on the graphic being changed
    // in place in the document's list.
    const Graphic& graphic = *example.sample->document.findGraphic(290);
    EXPECT_EQ(graphic.kind, GraphicKind::pdf);
    EXPECT_EQ(graphic.link->type, "Portable Document Format (PDF)");
    EXPECT_FALSE(graphic.link->embedded); // it was embedded
    EXPECT_EQ(example.status(*example.sample, 290), LinkStatus::normal);

    ASSERT_TRUE(example.app.relink(*example.sample, 290, example.picture("map-lzw.tif")));
    EXPECT_EQ(graphic.kind, GraphicKind::image);
    EXPECT_EQ(graphic.link->type, "TIFF");
}

TEST(LinkActions, DocumentsThatRenumberGiveRelinkedUpdatedAndEmbeddedGraphicsNewIds)
{
    // The three actions run in sequence, each taking the next free id: 407 becomes 408, 405
    // becomes 409, and 409 becomes 410. Their order therefore decides the expected numbers.
    PreparedExample example;
    OpenDocument& second = *example.second;
    ASSERT_TRUE(second.document.newIdOnRelink);
    ASSERT_TRUE(example.app.select(second, { 401, 407 }));

    const Result<GraphicId> relinked
        = example.app.relink(second, 407, example.picture("harbour.jpg"));
    ASSERT_TRUE(relinked);
    EXPECT_EQ(relinked.value(), 408);
    // The old id stops working at once, so a caller must go on with the id that was returned.
    EXPECT_EQ(example.app.graphicProperties(second, 407).code(), kNoSuchObjectErr);
    EXPECT_EQ(example.status(second, 408), LinkStatus::normal);
    // The selection follows the renumbering: 407 is replaced by 408 in its place, and 401 is left
    // alone.
    EXPECT_EQ(second.selection, (QList<GraphicId> { 401, 408 }));

    // A later file time gives the update a real change to record. Revealing 405 first puts it in
    // the selection and in shownGraphic, so both can be seen to follow to 409.
    ASSERT_TRUE(setFileModificationTime(example.picture("logo.png"), utc("2025-01-01T00:00:00Z")));
    ASSERT_TRUE(example.app.reveal(second, 405));
    const Result<GraphicId> updated = example.app.update(second, 405);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated.value(), 409);
    EXPECT_EQ(second.selection, QList<GraphicId> { 409 });
    EXPECT_EQ(second.shownGraphic, 409);

    // This goes through the application and not through embedGraphic, which is handed only the
    // document and so cannot reach the selection of the open document.
    const Result<GraphicId> embedded = example.app.embed(second, 409);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded.value(), 410);
    EXPECT_EQ(example.status(second, 410), LinkStatus::embedded);
    EXPECT_EQ(second.selection, QList<GraphicId> { 410 });
}

TEST(LinkActions, RenumberedGraphicsAreFoundByTheirNewIdsAndOthersByTheOldOne)
{
    // Two graphics share id 5, and a lookup finds the first. Renumbering gives it 10, one above
    // the highest id, after which 5 leads to the other graphic at position 2. Positions are asked
    // for before and after each change, so a stale answer would show.
    Document document;
    for (GraphicId id : { 5, 9, 5 }) {
        Graphic graphic;
        graphic.id = id;
        document.graphics << graphic;
    }
    ASSERT_EQ(document.graphicPosition(5), 0);
    EXPECT_EQ(document.renumberGraphic(5), 10);
    EXPECT_EQ(document.graphicPosition(10), 0);
    EXPECT_EQ(document.graphicPosition(5), 2); // the other graphic with that id
    EXPECT_EQ(document.renumberGraphic(5), 11);
    EXPECT_EQ(document.graphicPosition(11), 2);
    EXPECT_EQ(document.graphicPosition(5), -1);
    // An id that no graphic has comes back unchanged and renumbers nothing.
    EXPECT_EQ(document.renumberGraphic(42), 42);
    EXPECT_EQ(document.graphicPosition(9), 1);
}

TEST(LinkActions, UpdateRecordsTheFileAsItIsNow)
{
    // Graphic 250 starts out of date. Appending four bytes makes the size differ as well, so the
    // update must record both the size and the time it finds now.
    PreparedExample example;
    ASSERT_EQ(example.status(*example.sample, 250), LinkStatus::outOfDate);
    QFile forest(example.picture("forest.jpg"));
    ASSERT_TRUE(forest.open(QIODevice::Append));
    forest.write("tail");
    // Closing writes out the buffered bytes. Without it the size on disk could still be the old
    // one when the update looks.
    forest.close();

    const Result<GraphicId> updated = example.app.update(*example.sample, 250);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated.value(), 250);
    const Link& link = *example.sample->document.findGraphic(250)->link;
    EXPECT_EQ(link.size, QFileInfo(forest).size());
    EXPECT_EQ(example.status(*example.sample, 250), LinkStatus::normal);
}

TEST(LinkActions, EmbedMakesTheLinkIndependentOfItsFile)
{
    // The graphic is out of date at this point, and embedding it does not need an update first.
    PreparedExample example;
    ASSERT_TRUE(embedGraphic(example.sample->document, 250));
    EXPECT_EQ(example.status(*example.sample, 250), LinkStatus::embedded);
    ASSERT_TRUE(QFile::remove(example.picture("forest.jpg")));
    EXPECT_EQ(example.status(*example.sample, 250), LinkStatus::embedded);
    // The file is gone by now, so the second call succeeds only because an embedded link is
    // accepted before its file is looked for. A link that is not embedded fails with
    // kFileNotFoundErr in that case.
    EXPECT_TRUE(embedGraphic(example.sample->document, 250)); // again: nothing to do
}

TEST(LinkActions, PrintStatusSetsTheFlagsThatDecidePrinting)
{
    // The rows run in order on one document, so later rows start from what earlier ones left.
    // Turning printing on clears both flags, since either would stop the graphic from printing.
    // Turning it off sets only the graphic's own flag and leaves the frame's alone.
    PreparedExample example;
    Document& document = example.sample->document;
    const struct {
        GraphicId id;
        bool prints;
        bool nonprinting;
        bool frameNonprinting;
    } cases[] = {
        { 241, false, true, false }, // printing graphic suppressed
        { 241, true, false, false },
        { 285, true, false, false }, // its frame did not print
        { 290, true, false, false }, // the graphic did not print
        { 285, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(setGraphicPrints(document, c.id, c.prints));
        EXPECT_EQ(document.findGraphic(c.id)->nonprinting, c.nonprinting);
        EXPECT_EQ(document.findGraphic(c.id)->frameNonprinting, c.frameNonprinting);
    }
}

TEST(LinkActions, FailuresLeaveTheDocumentAsItWas)
{
    // The actions are stored as functions so that they run in the loop, after the document has
    // been copied for comparison.
    PreparedExample example;
    OpenDocument& sample = *example.sample;
    const QString absent = example.tree.path("nowhere/boats.jpg");
    const struct {
        const char* what;
        std::function<int()> act;
        int code;
    } cases[] = {
        { "relink to a file that does not exist",
            [&] { return example.app.relink(sample, 255, absent).code(); }, kFileNotFoundErr },
        { "relink to a folder",
            [&] { return example.app.relink(sample, 255, example.tree.path("work")).code(); },
            kFileNotFoundErr },
        { "relink to a relative path",
            [&] { return example.app.relink(sample, 255, "pictures/boats.jpg").code(); },
            kParamErr },
        { "relink a graphic without a link",
            [&] { return example.app.relink(sample, 295, example.picture("harbour.jpg")).code(); },
            kNoSuchObjectErr },
        { "update a missing file", [&] { return example.app.update(sample, 255).code(); },
            kFileNotFoundErr },
        { "update an embedded link", [&] { return example.app.update(sample, 290).code(); },
            kEventFailedErr },
        { "update a graphic without a link", [&] { return example.app.update(sample, 295).code(); },
            kNoSuchObjectErr },
        { "embed a missing file", [&] { return embedGraphic(sample.document, 255).code(); },
            kFileNotFoundErr },
    };
    // The whole document is compared after each action, so one that failed halfway through its
    // changes would be caught.
    const Document before = sample.document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.act(), c.code);
        EXPECT_EQ(sample.document, before);
    }
}

TEST(LinkActions, UnknownIdsAreNoSuchObject)
{
    // Everything but the id is valid, such as an existing folder and picture, so the id alone can
    // cause the failure.
    PreparedExample example;
    OpenDocument& sample = *example.sample;
    const GraphicId unknown = 999;
    const QString folder = example.tree.path("work");
    const std::function<int()> actions[] = {
        [&] { return example.app.graphicProperties(sample, unknown).code(); },
        [&] { return example.app.relink(sample, unknown, example.picture("harbour.jpg")).code(); },
        [&] { return example.app.update(sample, unknown).code(); },
        [&] { return embedGraphic(sample.document, unknown).code(); },
        [&] { return setGraphicPrints(sample.document, unknown, true).code(); },
        [&] { return example.app.reveal(sample, unknown).code(); },
        [&] {
            // One unknown id refuses the whole selection, even beside a known one. The check after
            // the loop shows that 241 was not selected either.
            return example.app.select(sample, { 241, unknown }).code();
        },
        [&] { return example.app.exportImageForWeb(sample, unknown, folder).code(); },
        [&] { return example.app.exportNoDiskPicture(sample, unknown, folder + "/x.jpg").code(); },
    };
    for (size_t i = 0; i < std::size(actions); ++i)
        EXPECT_EQ(actions[i](), kNoSuchObjectErr) << "action " << i;
    EXPECT_TRUE(sample.selection.isEmpty());
    // The message names the id, so that a user can tell which graphic was meant.
    EXPECT_TRUE(example.app.graphicProperties(sample, unknown).error().message.contains("999"));
}

TEST(LinkActions, TheFaultSwitchRefusesOrIgnoresWhatItIsToldTo)
{
    // A refused request fails with kIOErr. An ignored one reports success and returns the id but
    // changes nothing, so only reading the link afterwards reveals it.
    PreparedExample example;
    OpenDocument& sample = *example.sample;
    const Link before = *sample.document.findGraphic(241)->link;
    std::vector<std::pair<LinkRequest, GraphicId>> seen;
    LinkFault fault = LinkFault::refused;
    // The rule reads the local variable by reference, so assigning to it changes the next answer
    // without setting a new rule.
    example.app.setLinkFaultRule([&](LinkRequest request, GraphicId id, const QString&) {
        seen.emplace_back(request, id);
        return fault;
    });

    const Result<GraphicId> refused
        = example.app.relink(sample, 241, example.picture("forest.jpg"));
    EXPECT_EQ(refused.code(), kIOErr);
    EXPECT_EQ(example.app.update(sample, 250).code(), kIOErr);
    fault = LinkFault::ignored;
    const Result<GraphicId> ignored
        = example.app.relink(sample, 241, example.picture("forest.jpg"));
    ASSERT_TRUE(ignored);
    EXPECT_EQ(ignored.value(), 241);
    EXPECT_EQ(*sample.document.findGraphic(241)->link, before);
    // The refused update left the recorded state of 250 as it was.
    EXPECT_EQ(example.status(sample, 250), LinkStatus::outOfDate);
    // The rule is asked once per request, in the order of the calls, and for ignored requests as
    // well as refused ones.
    EXPECT_EQ(seen,
        (std::vector<std::pair<LinkRequest, GraphicId>> { { LinkRequest::relink, 241 },
            { LinkRequest::update, 250 }, { LinkRequest::relink, 241 } }));

    // An empty rule switches the interference off. The same relink that was ignored before now
    // takes effect.
    example.app.setLinkFaultRule({});
    ASSERT_TRUE(example.app.relink(sample, 241, example.picture("forest.jpg")));
    EXPECT_EQ(sample.document.findGraphic(241)->link->path, example.picture("forest.jpg"));
}

} // namespace
} // namespace sim::indesign::test
