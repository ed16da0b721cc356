#include "platform/spotlight/MetadataBytes.h"

#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using spotlight::kWholeFileReadLimit;
using spotlight::ReadMetadataBytes;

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
const QByteArray kScan(100'000, '\3');

TEST(MetadataBytes, WhatIsReadOfEachKindOfFile)
{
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
    ASSERT_TRUE(QFile::resize(large, kWholeFileReadLimit + 1));
    EXPECT_FALSE(ReadMetadataBytes(large));
    // A large JPEG gives its header all the same.
    const QString camera = tree.add("camera.jpg", kHeader);
    ASSERT_TRUE(QFile::resize(camera, kWholeFileReadLimit + 1));
    EXPECT_EQ(ReadMetadataBytes(camera), kHeader);
    EXPECT_FALSE(ReadMetadataBytes(tree.addFolder("folder.jpg")));
    const QString pipe = tree.path("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(ReadMetadataBytes(pipe)); // at once, with no writer
    EXPECT_FALSE(ReadMetadataBytes(tree.path("gone.jpg")));
}

} // namespace
