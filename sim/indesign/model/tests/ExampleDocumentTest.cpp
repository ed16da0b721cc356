// The prepared example shows every link status, and statuses follow the disk.
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>

namespace sim::indesign::test {
namespace {

TEST(ExampleDocument, ShowsEveryStatus)
{
    PreparedExample example;
    const struct {
        GraphicId id;
        std::optional<LinkStatus> status; // nothing: no disk file
    } cases[] = {
        { 241, LinkStatus::normal }, // JPEG
        { 245, LinkStatus::normal }, // the same JPEG again
        { 250, LinkStatus::outOfDate },
        { 255, LinkStatus::missing },
        { 260, LinkStatus::normal }, // uncompressed TIFF
        { 262, LinkStatus::normal }, // LZW TIFF
        { 270, LinkStatus::normal }, // PNG on a master spread
        { 272, LinkStatus::normal }, // EPS
        { 275, LinkStatus::normal }, // EPS with image data
        { 280, LinkStatus::normal }, // PDF
        { 285, LinkStatus::normal }, // PSD on a pasteboard
        { 290, LinkStatus::embedded },
        { 295, std::nullopt },
        { 300, LinkStatus::normal }, // movie
        { 305, LinkStatus::normal }, // GIF
        { 310, LinkStatus::normal },
    };
    const QList<GraphicProperties> all = example.app.allGraphicProperties(*example.sample);
    // The loop pairs properties and cases by position, so the counts have to agree before it
    // starts. This also fixes the order of the answer.
    ASSERT_EQ(all.size(), std::size(cases));
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(all[i].id, cases[i].id);
        // A graphic without a disk file has no link at all, which is different from a link whose
        // file is missing.
        if (cases[i].status)
            EXPECT_EQ(all[i].link.value().status, *cases[i].status);
        else
            EXPECT_FALSE(all[i].link.has_value());
    }
    EXPECT_EQ(example.status(*example.second, 407), LinkStatus::missing);
    EXPECT_EQ(example.status(*example.second, 401), LinkStatus::normal);
}

TEST(ExampleDocument, RecordedSizesAreThoseOfTheFiles)
{
    PreparedExample example;
    for (const Graphic& graphic : example.sample->document.graphics) {
        // Passes over graphics without a link, such as 295, and links whose file is absent, such
        // as 255; neither has a file to measure.
        if (!graphic.link || !QFileInfo::exists(graphic.link->path))
            continue;
        SCOPED_TRACE(graphic.link->path.toStdString());
        EXPECT_EQ(graphic.link->size, QFileInfo(graphic.link->path).size());
        // The slash keeps a neighbouring folder such as "work2" from matching.
        EXPECT_TRUE(graphic.link->path.startsWith(example.tree.path("work") + '/'));
    }
}

TEST(ExampleDocument, StatusesFollowTheDisk)
{
    PreparedExample example;
    ASSERT_TRUE(QFile::remove(example.picture("harbour.jpg")));
    // These three graphics and 401 of the second document link to the same picture, so removing
    // one file changes all four, in both documents.
    for (GraphicId id : { 241, 245, 310 })
        EXPECT_EQ(example.status(*example.sample, id), LinkStatus::missing) << id;
    EXPECT_EQ(example.status(*example.second, 401), LinkStatus::missing);

    // A touched file is out of date until its recorded time comes back.
    const QString poster = example.picture("poster.tif");
    const QDateTime recorded = example.sample->document.findGraphic(260)->link->modified;
    // A single millisecond is enough, as the times are compared without any tolerance.
    ASSERT_TRUE(setFileModificationTime(poster, recorded.addMSecs(1)));
    EXPECT_EQ(example.status(*example.sample, 260), LinkStatus::outOfDate);
    ASSERT_TRUE(setFileModificationTime(poster, recorded));
    EXPECT_EQ(example.status(*example.sample, 260), LinkStatus::normal);

    // The missing file put back with its recorded time is found again.
    ASSERT_TRUE(QFile::copy(example.original("boats.jpg"), example.picture("boats.jpg")));
    // The copy alone is not enough: with any other time than the recorded one the link would be
    // out of date instead of normal.
    ASSERT_TRUE(setFileModificationTime(
        example.picture("boats.jpg"), example.sample->document.findGraphic(255)->link->modified));
    EXPECT_EQ(example.status(*example.sample, 255), LinkStatus::normal);

    // Embedded links do not depend on their file.
    ASSERT_TRUE(QFile::remove(example.picture("stamp.png")));
    EXPECT_EQ(example.status(*example.sample, 290), LinkStatus::embedded);
}

TEST(ExampleDocument, PreparationLeavesTheExamplesUntouchedAndRenewsOnlyItsOwnFolder)
{
    // Covers the paths and modification times of the files, not their contents. An added, removed
    // or renamed file changes the result, and a rewritten one shows by its time.
    const auto fingerprint = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QDirIterator it(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // The iterator promises no order, and the hash depends on it.
        files.sort();
        for (const QString& file : files) {
            hash.addData(file.toUtf8());
            hash.addData(QByteArray::number(QFileInfo(file).lastModified().toMSecsSinceEpoch()));
        }
        return hash.result();
    };
    const QByteArray before = fingerprint();
    {
        PreparedExample example;
        // Graphic 255 now links to the original and not to a file in the work folder, and the save
        // puts that on disk. The loop below would find this link if the folder were not prepared
        // afresh.
        ASSERT_TRUE(example.app.relink(*example.sample, 255, example.original("boats.jpg")));
        ASSERT_TRUE(writeDocument(example.sample->document));
        // Its own folder again: the changed copy gives way to a fresh one.
        const Result<QStringList> again
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), example.tree.path("work"));
        ASSERT_TRUE(again) << again.error().message.toStdString();
        // Read from disk, because example.sample still holds the changed document in memory; only
        // its path is used here.
        const Result<Document> renewed = readDocument(example.sample->document.path);
        ASSERT_TRUE(renewed);
        for (const Graphic& graphic : renewed.value().graphics) {
            if (graphic.link) {
                EXPECT_TRUE(graphic.link->path.startsWith(example.tree.path("work")))
                    << graphic.link->path.toStdString();
            }
        }
        // Anyone else's folder that holds something is refused and left as it is.
        example.tree.add("mine/notes.txt", "mine");
        const Result<QStringList> refused
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), example.tree.path("mine"));
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().message.contains("is not empty"));
        // The refusal must come before anything is written, so the one file is still alone.
        EXPECT_EQ(QDir(example.tree.path("mine")).entryList(QDir::NoDotAndDotDot | QDir::Files),
            QStringList { "notes.txt" });
    }
    // Taken after the block, so that the destruction of the PreparedExample is covered too.
    EXPECT_EQ(fingerprint(), before);
}

TEST(ExampleDocument, PreparationRefusesLinksOutsideTheExamplesFolder)
{
    testsupport::FixtureTree tree;
    tree.add("examples/manifest.json", R"({"documents": ["Bad.indd"]})");
    QJsonObject document = minimalDocumentJson();
    QJsonArray graphics = document["graphics"].toArray();
    QJsonObject graphic = graphics[0].toObject();
    // From examples/ this path climbs to the root of the tree, one level above the folder being
    // prepared.
    graphic["link"]
        = QJsonObject { { "path", "../secret.png" }, { "modified", "2024-01-02T03:04:05Z" } };
    graphics[0] = graphic;
    document["graphics"] = graphics;
    tree.add("examples/Bad.indd", jsonBytes(document));
    // The picture does exist, so the refusal cannot come from a missing file.
    tree.add("secret.png", pngBytes(4, 4));

    const Result<QStringList> prepared = prepareExample(tree.path("examples"), tree.path("work"));
    ASSERT_FALSE(prepared);
    EXPECT_TRUE(prepared.error().message.contains("outside the examples folder"));
    // The refused picture must not have been copied into the work folder either.
    EXPECT_FALSE(QFileInfo::exists(tree.path("work/secret.png")));
}

} // namespace
} // namespace sim::indesign::test
