/*
 * Checks what MetadataFile hands out for a path: the bytes it holds, the file facts it reports and
 * the headers it parses. JPEG, TIFF and stray files are composed in memory, written into a
 * FixtureTree of the test's own, then compared with the expected bytes or with what QFileInfo,
 * ReadTIFFHeader and a plain QFile read give for the same path. The tests share kHeader and kScan,
 * so a change to the sizes of those constants moves the cut points used in several cases.
 */
#include "platform/spotlight/MetadataBytes.h"

#include "platform/imageio/TIFFHeader.h"
#include "platform/quicklook/JPEGStructure.h"
#include "tests/support/FixtureTree.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

using spotlight::kWholeFileReadLimit;
using spotlight::MetadataFile;

// Opens a fresh MetadataFile for each call, so no case sees what an earlier one held. An empty
// optional means no bytes are held, which is a different answer from an empty array.
std::optional<QByteArray> ReadMetadataBytes(const QString& path)
{
    return MetadataFile(path).bytes();
}

// The length counts its own two bytes but not the marker. A payload of 40,004 bytes gives 40,006,
// written as 0x9C 0x46. Payloads must stay within 65,533 bytes, or the length no longer fits in 16
// bits.
QByteArray segment(char marker, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF", 1) + marker + char(length >> 8) + char(length & 0xFF) + payload;
}

// SOI, segments longer together than one read, a frame, the first scan's header, then data.
const QByteArray kHeader = QByteArray("\xFF\xD8", 2)
    + segment('\xE1', "Exif" + QByteArray(40'000, 'x'))
    + segment('\xE2', "ICC_PROFILE" + QByteArray(40'000, 'y'))
    + segment('\xC0', QByteArray(15, '\1')) + segment('\xDA', QByteArray(10, '\2'));
// Holds no 0xFF, so nothing in the data can be taken for a marker.
const QByteArray kScan(100'000, '\3');

TEST(MetadataBytes, WhatIsReadOfEachKindOfFile)
{
    // The first case expects exactly the 80,058 bytes of kHeader, with neither scan data nor end
    // marker. The cut at 40,000 falls inside the first segment, whose length then points past the
    // end. The empty file expects an array of no bytes, not an empty optional.
    testsupport::FixtureTree tree;
    const struct {
        const char* name;
        QByteArray contents;
        std::optional<QByteArray> bytes;
    } cases[] = {
        { "photo.jpg", kHeader + kScan + "\xFF\xD9", kHeader },
        // Markers that cannot be walked to a scan: the file as it is.
        { "cut.jpg", kHeader.first(40'000), kHeader.first(40'000) },
        { "noscan.jpg", QByteArray("\xFF\xD8\xFF\xD9", 4), QByteArray("\xFF\xD8\xFF\xD9", 4) },
        { "scan.tif", QByteArray("II*\0\x08\0\0\0", 8) + kScan,
            QByteArray("II*\0\x08\0\0\0", 8) + kScan },
        { "empty.png", {}, QByteArray() },
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> bytes = ReadMetadataBytes(tree.add(c.name, c.contents));
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

TEST(MetadataBytes, LargeFilesAndOtherThingsAreLeftToBeReadInPlace)
{
    testsupport::FixtureTree tree;
    const QString large = tree.add("large.tif", "II*\0");
    // Growing the file by resize puts it one byte over the limit without building its contents in
    // memory. The added bytes read as zeros.
    ASSERT_TRUE(QFile::resize(large, kWholeFileReadLimit + 1));
    EXPECT_FALSE(ReadMetadataBytes(large));
    // A large JPEG gives its header all the same.
    const QString camera = tree.add("camera.jpg", kHeader);
    // The zeros added here follow the scan's header, so the expected bytes are kHeader unchanged.
    ASSERT_TRUE(QFile::resize(camera, kWholeFileReadLimit + 1));
    EXPECT_EQ(ReadMetadataBytes(camera), kHeader);
    EXPECT_FALSE(ReadMetadataBytes(tree.addFolder("folder.jpg")));
    const QString pipe = tree.path("pipe.jpg");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so code
    // that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(ReadMetadataBytes(pipe)); // at once, with no writer
    EXPECT_FALSE(ReadMetadataBytes(tree.path("gone.jpg")));
}

// One look at the path tells what QFileInfo's looks tell.
TEST(MetadataBytes, TheLookAtAFileTellsWhatQFileInfoTells)
{
    testsupport::FixtureTree tree;
    const QString photo = tree.add("photo.jpg", kHeader);
    const QString link = tree.path("link.jpg");
    const QString dangling = tree.path("dangling.jpg");
    const QString pipe = tree.path("pipe.jpg");
    ASSERT_EQ(
        symlink(QFile::encodeName(photo).constData(), QFile::encodeName(link).constData()), 0);
    // A relative target is resolved from the link's own folder, where no gone.jpg is made.
    ASSERT_EQ(symlink("gone.jpg", QFile::encodeName(dangling).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Written long before it was made, where the file system keeps when files were made.
    const struct timespec written[2] = { { 1'000'000'000, 0 }, { 1'000'000'000, 0 } };
    // Sets the access and modification times, in that order. The creation time can then differ
    // from the modification time, so mixing up the two shows.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(photo).constData(), written, 0), 0);
    for (const QString& path : { photo, link, dangling, pipe, tree.addFolder("folder"),
             tree.path("gone.jpg"), QString() }) {
        const MetadataFile file(path);
        const QFileInfo info(path);
        EXPECT_EQ(file.exists(), info.exists()) << path.toStdString();
        EXPECT_EQ(file.isReadable(), info.isReadable()) << path.toStdString();
        EXPECT_EQ(file.isRegularFile(), info.isFile()) << path.toStdString();
        // Where no creation time is known, the modification time is expected in its place. For a
        // path with nothing behind it both are invalid, and created() must be invalid too.
        EXPECT_EQ(
            file.created(), info.birthTime().isValid() ? info.birthTime() : info.lastModified())
            << path.toStdString();
    }
}

// Puts the compared fields in a tuple, which has the equality that EXPECT_EQ needs. Two heads
// without a frame also compare equal, so callers must check separately that a frame was found.
std::optional<std::tuple<QSize, int, qsizetype>> frameOf(const QByteArray& head)
{
    const std::optional<quicklook::JPEGFrame> frame = quicklook::readJPEGFrame(head);
    if (!frame)
        return std::nullopt;
    return std::tuple { frame->size, frame->components, frame->firstScanOffset };
}

// The headers read from the bytes held are those read from the file.
TEST(MetadataBytes, HeadersFromTheBytesHeldAreTheFilesOwn)
{
    testsupport::FixtureTree tree;
    // A little-endian TIFF with its directory at offset 8: one entry, tag 256 (the width), a
    // single 16-bit value of 7. That makes 8 + 2 + 12 = 22 bytes. Cut to 12, it ends right after
    // the entry's tag.
    const QByteArray tiff
        = QByteArray("II*\0\x08\0\0\0\x01\0\x00\x01\x03\0\x01\0\0\0\x07\0\0\0", 22);
    const QString large = tree.add("large.tif", tiff);
    ASSERT_TRUE(QFile::resize(large, kWholeFileReadLimit + 1));
    const QString paths[] = { tree.add("photo.jpg", kHeader + kScan + "\xFF\xD9"),
        tree.add("cut.jpg", kHeader.first(40'000)), tree.add("small.tif", tiff + kScan), large,
        tree.add("cut.tif", tiff.first(12)), tree.add("empty.png", {}) };
    for (const QString& path : paths) {
        const MetadataFile file(path);
        EXPECT_EQ(file.tiffHeader(), imageio::ReadTIFFHeader(path)) << path.toStdString();
        QFile read(path);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        // Reads as much as the longest head asked for below, so one read serves as the reference
        // for each length.
        const QByteArray start = read.read(512 * 1024);
        for (const qint64 length : { 16, 30'000, 512 * 1024 }) {
            const QByteArray head = file.head(length);
            // Only a JPEG's prefix is shorter, and it reaches the frame and the first scan.
            const qsizetype asked = std::min(start.size(), qsizetype(length));
            // For photo.jpg, 180,060 bytes long, asking for 512 KiB may give just the header, so
            // the parsed frames are compared instead of the bytes. At 16 and 30,000 the header is
            // long enough and the bytes must match. The empty file asks for 0 and compares two
            // empty arrays.
            if (head.size() < asked) {
                EXPECT_EQ(frameOf(head), frameOf(start)) << path.toStdString();
                EXPECT_TRUE(frameOf(head)) << path.toStdString();
            } else {
                EXPECT_EQ(head, start.first(asked)) << path.toStdString() << " " << length;
            }
        }
    }
}

} // namespace
