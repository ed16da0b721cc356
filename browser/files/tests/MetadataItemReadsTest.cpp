/*
 * Tests a reader of file metadata that works in the background. Asking for an item gives nothing
 * at first and starts a read; a signal then names the path, and asking again gives the item. The
 * fixture collects the signalled paths, and the tests wait on that list.
 */
#include "browser/files/MetadataItemReads.h"

#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return buffer.data();
}

class MetadataItemReadsTest : public ::testing::Test {
protected:
    MetadataItemReadsTest()
    {
        QObject::connect(&reads, &MetadataItemReads::itemRead, &context,
            [this](const QString& path) { read << path; });
    }

    // The item once it is in, read off the main thread.
    std::optional<MDItemRef> itemWhenRead(const QString& path)
    {
        // Returns at once if the path is already listed, so a test clears the list before it waits
        // for a second read.
        testsupport::waitUntil([&] { return read.contains(path); });
        return reads.item(path);
    }

    testsupport::FixtureTree tree;
    MetadataItemReads reads;
    QObject context;
    QStringList read;
};

TEST_F(MetadataItemReadsTest, AFileIsReadOnceWhileItStaysTheSame)
{
    const QString path = tree.add("photo.png", png({ 64, 32 }));
    EXPECT_FALSE(reads.item(path));
    const std::optional<MDItemRef> item = itemWhenRead(path);
    // The optional says that the read is done, the pointer inside it that there was a file to
    // read.
    ASSERT_TRUE(item && *item);
    EXPECT_EQ(MDItemCopyAttribute(*item, kMDItemPixelWidth).toLongLong(), 64);
    read.clear();
    EXPECT_TRUE(reads.item(path)) << "kept";
    // The condition is never true, so the wait runs to its limit and gives an unwanted second read
    // time to signal.
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(read.isEmpty());

    // Another version of the file is read again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(png({ 80, 40 }));
    // A time a minute ahead makes the file differ from the one read, however quickly the test
    // runs.
    ASSERT_TRUE(file.setFileTime(
        QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(reads.item(path));
    const std::optional<MDItemRef> changed = itemWhenRead(path);
    ASSERT_TRUE(changed && *changed);
    EXPECT_EQ(MDItemCopyAttribute(*changed, kMDItemPixelWidth).toLongLong(), 80);
}

TEST_F(MetadataItemReadsTest, NoFileGivesAnEmptyItem)
{
    const QString path = tree.path("gone.png");
    EXPECT_FALSE(reads.item(path));
    const std::optional<MDItemRef> item = itemWhenRead(path);
    ASSERT_TRUE(item);
    EXPECT_FALSE(*item);
}

} // namespace
