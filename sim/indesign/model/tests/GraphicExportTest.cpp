// JPEG exports of graphics: names that never replace a file, and placeholders.
#include "sim/indesign/model/GraphicExport.h"

#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QImageReader>

namespace sim::indesign::test {
namespace {

// Reads the format and size back from the written file. A wrong format only records a failure, so
// the caller still gets a size to compare.
QSize jpegSize(const QString& path)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg") << path.toStdString();
    return reader.size();
}

TEST(GraphicExport, WebExportsTakeAFreeNameInTheFolder)
{
    // The folder already holds harbour.jpg, so the first free name is "harbour 2.jpg". The second
    // export has to step past both and becomes "harbour 3.jpg", although it comes from another
    // graphic, 245.
    PreparedExample example;
    testsupport::FixtureTree out;
    const QByteArray mine = "a file the user keeps";
    out.add("harbour.jpg", mine);

    const Result<QString> first = example.app.exportImageForWeb(*example.sample, 241, out.path());
    ASSERT_TRUE(first) << first.error().message.toStdString();
    EXPECT_EQ(first.value(), "harbour 2.jpg");
    EXPECT_EQ(jpegSize(out.path(first.value())), QSize(480, 320));
    const Result<QString> second = example.app.exportImageForWeb(*example.sample, 245, out.path());
    EXPECT_EQ(second.value(), "harbour 3.jpg");

    // A free name is only half of the promise. The bytes that were there before must also be
    // unchanged after two exports.
    QFile kept(out.path("harbour.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), mine);
}

TEST(GraphicExport, LargePicturesAreScaledDown)
{
    // The longer side is brought down to kWebExportMaxSide and the other follows in proportion.
    // 3000 × 750 is 4 : 1, so a height of 256 goes with a width of 1024.
    testsupport::FixtureTree tree;
    Graphic graphic;
    graphic.id = 3;
    graphic.placedSize = QSizeF(200, 50);
    // Only the path is filled in. The export works from the file itself and needs no recorded
    // type, size or time.
    graphic.link = Link { tree.add("wide.png", pngBytes(3000, 750)), {}, 0, {}, false };
    const Result<QString> name = exportGraphicForWeb(graphic, tree.path());
    ASSERT_TRUE(name);
    EXPECT_EQ(jpegSize(tree.path(name.value())), QSize(kWebExportMaxSide, 256));
}

TEST(GraphicExport, GraphicsWithoutARasterFileGetAPlaceholderOfTheirShape)
{
    // Each placeholder here is 400 wide with its height following the shape of the graphic: 216 ×
    // 144 gives 400 × 144 / 216 = 266.7, rounded to 267. The names need no number because the
    // folder starts empty and the five differ.
    PreparedExample example;
    testsupport::FixtureTree out;
    const struct {
        GraphicId id;
        const char* name;
        QSize size;
    } cases[] = {
        { 272, "badge.jpg", { 400, 267 } }, // EPS, placed 216 × 144
        { 280, "brochure.jpg", { 400, 300 } }, // PDF
        { 255, "boats.jpg", { 400, 267 } }, // missing
        { 300, "clip.jpg", { 400, 225 } }, // movie
        { 295, "Pasted Graphic.jpg", { 400, 320 } }, // no disk file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Result<QString> name
            = example.app.exportImageForWeb(*example.sample, c.id, out.path());
        ASSERT_TRUE(name) << name.error().message.toStdString();
        EXPECT_EQ(name.value(), c.name);
        EXPECT_EQ(jpegSize(out.path(name.value())), c.size);
    }
}

TEST(GraphicExport, NamesFromTheDocumentStayInsideTheFolder)
{
    // A name that would climb out of the folder is not trimmed to "escape"; the export falls back
    // to a name built from the graphic's id.
    testsupport::FixtureTree tree;
    Graphic graphic;
    graphic.id = 12;
    graphic.name = "../../escape";
    graphic.placedSize = QSizeF(10, 10);
    const Result<QString> name = exportGraphicForWeb(graphic, tree.addFolder("out"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name.value(), "graphic-12.jpg");
    EXPECT_TRUE(QFile::exists(tree.path("out/graphic-12.jpg")));
}

TEST(GraphicExport, NoDiskPictureGoesToExactlyTheNamedFile)
{
    // Unlike the web export, this call is given a full file name and replaces what is there. The
    // folder listing shows that it left no numbered copy or temporary file beside it.
    PreparedExample example;
    testsupport::FixtureTree out;
    const QString target = out.add("nodisk_5.jpg", "an earlier export");
    ASSERT_TRUE(example.app.exportNoDiskPicture(*example.sample, 295, target));
    EXPECT_EQ(jpegSize(target), QSize(400, 320));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList { "nodisk_5.jpg" });
}

TEST(GraphicExport, MissingFoldersAreRefused)
{
    // The exports run while the table is being built, so the loop below only compares codes
    // already collected.
    PreparedExample example;
    testsupport::FixtureTree out;
    const QString file = out.add("plain-file");
    const struct {
        const char* what;
        int code;
    } cases[] = {
        { "web export into a missing folder",
            example.app.exportImageForWeb(*example.sample, 241, out.path("absent")).code() },
        { "web export into a file",
            example.app.exportImageForWeb(*example.sample, 241, file).code() },
        { "web export into a relative folder",
            example.app.exportImageForWeb(*example.sample, 241, "out").code() },
        { "file export into a missing folder",
            example.app.exportNoDiskPicture(*example.sample, 295, out.path("absent/nodisk.jpg"))
                .code() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, kFolderNotFoundErr) << c.what;
    // The parent folder exists here, but the target is itself a folder and cannot be written as a
    // file, hence a different code.
    EXPECT_EQ(example.app.exportNoDiskPicture(*example.sample, 295, out.path()).code(), kIOErr);
    // A refused export must not have created the folder it was missing.
    EXPECT_FALSE(QFile::exists(out.path("absent")));
}

} // namespace
} // namespace sim::indesign::test
