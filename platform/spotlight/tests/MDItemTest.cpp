/*
 * Exercises items end to end: fixture bytes go into a FixtureTree, MDItemCreate reads them back by
 * path, and the results are compared by attribute name, often through expectAttributes. The cases
 * run from well-formed pictures over plain files, a folder and a pipe to extended attributes,
 * damaged bytes and parallel reads. An invalid QVariant as the expected value means the attribute
 * must be absent, since looking up a missing name returns just that.
 */
#include "platform/spotlight/MDItem.h"

#include "platform/launchservices/FileKinds.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <vector>

namespace {

using namespace fixtures;

// The attribute is a reference, and copying an entry into the vector copies only the reference, so
// it must name one of the kMDItem constants and not a temporary.
struct Expected {
    const QString& attribute;
    QVariant value;
};

void expectAttributes(const MDItemRef& item, const std::vector<Expected>& expected)
{
    ASSERT_TRUE(item);
    for (const Expected& e : expected) {
        const QVariant actual = MDItemCopyAttribute(item, e.attribute);
        if (e.value.typeId() == QMetaType::Double) {
            EXPECT_EQ(actual.typeId(), QMetaType::Double) << e.attribute.toStdString();
            EXPECT_NEAR(actual.toDouble(), e.value.toDouble(), 1e-9) << e.attribute.toStdString();
        } else {
            EXPECT_EQ(actual, e.value) << e.attribute.toStdString();
        }
    }
}

TEST(MDItem, ReadsTheMetadataOfATIFF)
{
    testsupport::FixtureTree tree;
    const QString path = tree.add("photo.tif", MetadataTIFF());
    // The aperture is an APEX value that agrees with the f-number: 2 × log2(2.8) is about
    // 2.970854. The longitude is negative because it lies west.
    expectAttributes(MDItemCreate(path),
        {
            { kMDItemPixelWidth, qint64(120) },
            { kMDItemPixelHeight, qint64(80) },
            { kMDItemProfileName, "Adobe RGB" },
            { kMDItemAcquisitionMake, "Camera Maker" },
            { kMDItemAcquisitionModel, "Model X100" },
            { kMDItemFocalLength, 35.0 },
            { kMDItemISOSpeed, qint64(400) },
            { kMDItemExposureTimeSeconds, 0.004 },
            { kMDItemFNumber, 2.8 },
            { kMDItemAperture, 2.970854 },
            { kMDItemLatitude, 45.5 },
            { kMDItemLongitude, -73.57 },
            { kMDItemContentCreationDate,
                QDateTime(QDate(2021, 5, 4), QTime(10, 20, 30), Qt::LocalTime) },
            { kMDItemCopyright, QString::fromUtf8("\u00A9 2021 Ann") },
            { kMDItemCreator, "Layout Tool 7" },
            { kMDItemAuthors, QStringList { "Ann", "Bob" } },
            { kMDItemTitle, "Morning" },
            { kMDItemHeadline, "Harbour at dawn" },
            { kMDItemDescription, "Le port" },
            { kMDItemInstructions, "Crop to fit" },
            { kMDItemCity, QString::fromUtf8("Montr\u00E9al") },
            { kMDItemStateOrProvince, QString::fromUtf8("Qu\u00E9bec") },
            { kMDItemCountry, "Canada" },
            { kMDItemKeywords, QStringList { "harbour", "boats" } },
            { kMDItemKind, LSCopyKindStringForPath(path) },
            { kMDItemFSLabel, qint64(0) },
            { kMDItemFinderComment, QVariant() },
            { kMDItemWhereFroms, QVariant() },
        });
    EXPECT_FALSE(LSCopyKindStringForPath(path).isEmpty());
}

TEST(MDItem, ReadsJPEGSegmentsAndTheXMPForms)
{
    QStringList expectedKeywords;
    // Data set 80 holds the author and 25 a keyword. The keyword data set repeats, once for each
    // of kw1 to kw150, and all must come back in this order.
    std::vector<std::pair<quint8, QByteArray>> records { { 80, "IPTC author" } };
    for (int i = 1; i <= 150; ++i) {
        records.emplace_back(25, "kw" + QByteArray::number(i));
        expectedKeywords << "kw" + QString::number(i);
    }
    // The ISO speed field holds two values, 100 and 200; the item is expected to take the first.
    const QByteArray exif = BuildTIFF(
        { ascii(271, "Maker"), subDirectory(34665, { shorts(34855, { 100, 200 }) }) }, { true });
    // The position comes in both XMP forms: "45,30.5N" has decimal minutes (about 45.5083),
    // "73,34,12W" has seconds (-73.57). "28/10" must give 2.8, and the date without a time the
    // start of that day.
    const QByteArray xmp = XmpPacket(" exif:GPSLatitude=\"45,30.5N\"\n"
                                     " exif:GPSLongitude=\"73,34,12W\"\n"
                                     " exif:FNumber=\"28/10\"\n"
                                     " photoshop:DateCreated=\"2020-02-03\"\n",
        {});
    testsupport::FixtureTree tree;
    const QString path = tree.add("photo.jpg",
        JPEGWithSegments(
            { ExifSegment(exif), XmpSegment(xmp), IptcSegment(IptcRecords(records)) }, 64, 48));
    expectAttributes(MDItemCreate(path),
        {
            { kMDItemPixelWidth, qint64(64) },
            { kMDItemPixelHeight, qint64(48) },
            { kMDItemProfileName, "Adobe RGB" },
            { kMDItemAcquisitionMake, "Maker" },
            { kMDItemISOSpeed, qint64(100) },
            { kMDItemFNumber, 2.8 },
            { kMDItemLatitude, 45.0 + 30.5 / 60 },
            { kMDItemLongitude, -(73.0 + 34.0 / 60 + 12.0 / 3600) },
            { kMDItemContentCreationDate, QDate(2020, 2, 3).startOfDay() },
            { kMDItemAuthors, QStringList { "IPTC author" } },
            { kMDItemKeywords, expectedKeywords },
            { kMDItemExposureTimeSeconds, QVariant() },
        });
}

TEST(MDItem, PixelSizesOfOtherFormats)
{
    QImage image(21, 13, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Written out by hand: after the signature, 0x11 0x00 and 0x07 0x00 are the little-endian
    // screen size, 17 by 7.
    const QByteArray gif
        = QByteArrayLiteral("GIF89a\x11\x00\x07\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                            "\x2C\x00\x00\x00\x00\x11\x00\x07\x00\x00"
                            "\x02\x02\x44\x01\x00\x3B");
    // The fields given are only a width and a height, so the size has to come from the header,
    // without pixel data.
    const QByteArray bigTiff
        = BuildTIFF({ longs(256, { 3000 }), longs(257, { 2000 }) }, { false, true });

    // Width and height differ in each picture, so swapped values would show. notes.txt and
    // empty.jpg must still give items, only without sizes.
    const struct {
        const char* name;
        QByteArray contents;
        QVariant width;
        QVariant height;
    } cases[] = {
        { "logo.png", png, qint64(21), qint64(13) },
        { "anim.gif", gif, qint64(17), qint64(7) },
        { "huge.tif", bigTiff, qint64(3000), qint64(2000) },
        { "notes.txt", "plain words\n", QVariant(), QVariant() },
        { "empty.jpg", "", QVariant(), QVariant() },
    };
    testsupport::FixtureTree tree;
    for (const auto& c : cases) {
        const MDItemRef item = MDItemCreate(tree.add(c.name, c.contents));
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(MDItemCopyAttribute(item, kMDItemPixelWidth), c.width) << c.name;
        EXPECT_EQ(MDItemCopyAttribute(item, kMDItemPixelHeight), c.height) << c.name;
    }
}

TEST(MDItem, FilesWithoutPictureMetadata)
{
    testsupport::FixtureTree tree;
    const QString text = tree.add("notes.txt", "plain words\n");
    const MDItemRef item = MDItemCreate(text);
    ASSERT_TRUE(item);
    EXPECT_EQ(MDItemCopyAttribute(item, kMDItemKind), LSCopyKindStringForPath(text));
    EXPECT_EQ(MDItemCopyAttribute(item, kMDItemFSLabel), qint64(0));
    const QDateTime created = MDItemCopyAttribute(item, kMDItemContentCreationDate).toDateTime();
    // With no date in metadata the item takes the file's birth or modification time; five seconds
    // allow for a gap between the two.
    EXPECT_LE(qAbs(created.secsTo(QFileInfo(text).lastModified())), 5);
    EXPECT_FALSE(MDItemCopyAttribute(item, kMDItemTitle).isValid());

    const MDItemRef folder = MDItemCreate(tree.addFolder("Pictures"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(MDItemCopyAttribute(folder, kMDItemKind), "folder");

    // The suffix makes the pipe look like a picture. A blocking open for reading would wait for a
    // writer and hang the test; mode 0600 lets the readability check pass.
    const QString fifo = tree.path("pipe.jpg");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(MDItemCreate(fifo)); // answers without opening the pipe

    EXPECT_FALSE(MDItemCreate(tree.path("gone.jpg")));
    EXPECT_FALSE(MDItemCreate(QString()));
    EXPECT_FALSE(MDItemCopyAttribute(MDItemRef(), kMDItemKind).isValid());
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return setxattr(
               path.toLocal8Bit().constData(), name, value.constData(), size_t(value.size()), 0)
        == 0;
}

TEST(MDItem, ReadsTheDesktopsExtendedAttributes)
{
    testsupport::FixtureTree tree;
    const QString path = tree.add("photo.jpg", JPEGWithSegments({}));
    // The first write doubles as a probe: where it fails the test is skipped, and from here on
    // writes must succeed.
    if (!setAttribute(path, "user.xdg.comment", "For the cover \xE2\x80\x93 final"))
        GTEST_SKIP() << "the file system keeps no user attributes";
    ASSERT_TRUE(setAttribute(path, "user.xdg.origin.url", "https://example.com/photo.jpg"));
    ASSERT_TRUE(setAttribute(path, "user.xdg.referrer.url", "https://example.com/gallery"));
    ASSERT_TRUE(setAttribute(path, "user.xdg.tags", "work, red,Blue"));
    // "work" names no colour, so the label comes from "red", which is 6; "Blue" (4) comes later
    // and is ignored. The origin precedes the referrer.
    expectAttributes(MDItemCreate(path),
        {
            { kMDItemFinderComment, QString::fromUtf8("For the cover \u2013 final") },
            { kMDItemWhereFroms,
                QStringList { "https://example.com/photo.jpg", "https://example.com/gallery" } },
            { kMDItemFSLabel, qint64(6) },
        });

    // Some of the attributes; and one among more names than a first look at them takes in.
    const QString tagged = tree.add("tagged.jpg", JPEGWithSegments({}));
    ASSERT_TRUE(setAttribute(tagged, "user.xdg.tags", "green"));
    const QString crowded = tree.add("crowded.jpg", JPEGWithSegments({}));
    // Each name takes 60 or 61 bytes with its NUL, so the 40 fill about 2.4 KB of the name list
    // before the comment is added.
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = "user.orvella.test." + QByteArray(40, 'n') + QByteArray::number(i);
        ASSERT_TRUE(setAttribute(crowded, name.constData(), "x"));
    }
    ASSERT_TRUE(setAttribute(crowded, "user.xdg.comment", "last"));
    expectAttributes(MDItemCreate(tagged),
        { { kMDItemFinderComment, QVariant() }, { kMDItemWhereFroms, QVariant() },
            { kMDItemFSLabel, qint64(2) } });
    expectAttributes(MDItemCreate(crowded),
        { { kMDItemFinderComment, QString("last") }, { kMDItemFSLabel, qint64(0) } });
}

// Cuts and overwrites of good files: each still gives an item, and Exiv2 stays silent.
TEST(MDItem, DamagedFilesGiveFewerAttributes)
{
    const QByteArray tiff = MetadataTIFF();
    const QByteArray jpeg = JPEGWithSegments(
        { ExifSegment(
              BuildTIFF({ ascii(271, "Maker"), subDirectory(34665, { shorts(34855, { 100 }) }) })),
            IptcSegment(IptcRecords({ { 25, "kw" } })) });
    std::vector<std::pair<QString, QByteArray>> damaged;
    for (const auto& [name, good] : { std::pair { "t.tif", tiff }, std::pair { "j.jpg", jpeg } }) {
        // The steps of 37 here and 53 below both leave 1 when divided by 4, so successive cuts and
        // patches fall on all four alignments of a 32-bit field.
        for (qsizetype cut = 1; cut < good.size(); cut += 37)
            damaged.emplace_back(QString("cut%1-%2").arg(cut).arg(name), good.left(cut));
        // Patching starts at byte 4 to keep the leading signature intact. Read as little-endian,
        // the four bytes are 0x7FFFFFFF, the largest signed 32-bit value, which turns offsets and
        // counts into huge ones.
        for (qsizetype at = 4; at < good.size(); at += 53) {
            QByteArray bytes = good;
            bytes.replace(at, 4, "\xFF\xFF\xFF\x7F");
            damaged.emplace_back(QString("patched%1-%2").arg(at).arg(name), bytes);
        }
    }
    // An Exif directory that names itself as its own sub-directory.
    QByteArray loop = BuildTIFF({ ascii(271, "Maker"), longs(34665, { 8 }) });
    // Following the 34665 pointer leads back to offset 8, the directory that holds it, so a reader
    // that followed it each time would never finish.
    damaged.emplace_back("loop.tif", loop);
    // Zero denominators in the position.
    damaged.emplace_back("gps.tif",
        BuildTIFF(
            { subDirectory(34853, { ascii(1, "N"), rationals(2, { 45, 0, 30, 0, 0, 0 }) }) }));

    testsupport::FixtureTree tree;
    // Capturing starts before the first item is made, so that whatever the libraries print while
    // reading lands in it; GetCapturedStderr ends it.
    testing::internal::CaptureStderr();
    for (const auto& [name, bytes] : damaged)
        EXPECT_TRUE(MDItemCreate(tree.add(name, bytes))) << name.toStdString();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const MDItemRef loopItem = MDItemCreate(tree.path("loop.tif"));
    EXPECT_EQ(MDItemCopyAttribute(loopItem, kMDItemAcquisitionMake), "Maker");
    // 45/0, 30/0 and 0/0 have no finite value, so the latitude must be absent and not 0.
    EXPECT_FALSE(
        MDItemCopyAttribute(MDItemCreate(tree.path("gps.tif")), kMDItemLatitude).isValid());
}

// The scan reads files in parallel; items must come out as when made one by one. Each file
// declares its own XMP namespace, which the metadata library registers while reading: the
// parallel reads come first, so the registrations happen on several threads at once.
TEST(MDItem, ItemsMadeInParallelMatchItemsMadeOneByOne)
{
    testsupport::FixtureTree tree;
    std::vector<QString> paths;
    for (int i = 0; i < 48; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray ns = " xmlns:par" + n + "=\"http://example.com/parallel" + n + "/\" par"
            + n + ":Value=\"v\"\n";
        const QByteArray contents = i % 2
            ? MetadataTIFF(ns)
            : JPEGWithSegments(
                { XmpSegment(XmpPacket(ns + " photoshop:City=\"C" + n + "\"\n", {})) });
        paths.push_back(tree.add(QString("p%1.%2").arg(i).arg(i % 2 ? "tif" : "jpg"), contents));
    }

    constexpr int kThreads = 8;
    // All rows are sized before the threads start, and each thread writes only its own row, so the
    // results need no lock.
    std::vector<std::vector<QVariantHash>> parallel(
        kThreads, std::vector<QVariantHash>(paths.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; the references stay valid
        // because the threads are joined below.
        threads.emplace_back([&, t] {
            // Each thread starts elsewhere in the list, so different files meet.
            for (size_t j = 0; j < paths.size(); ++j) {
                // Thread 1 starts at file 5 and thread 7 at file 35; the remainder wraps round, so
                // each thread still reads all 48 files once.
                const size_t i = (j + size_t(t) * 5) % paths.size();
                parallel[t][i] = MDItemCreate(paths[i])->attributes();
            }
        });
    }
    for (std::thread& th : threads)
        th.join();

    std::vector<QVariantHash> sequential;
    for (const QString& p : paths)
        sequential.push_back(MDItemCreate(p)->attributes());
    // Equal results could be equally empty; these two values, one from a TIFF and one from a JPEG,
    // show that metadata was read.
    EXPECT_EQ(sequential[1].value(kMDItemHeadline), "Harbour at dawn");
    EXPECT_EQ(sequential[2].value(kMDItemCity), "C2");
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(parallel[t], sequential) << "thread " << t;
}

} // namespace
