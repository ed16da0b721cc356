// The thumbnail image cache: entries by picture and size, their numbers, and the byte limit
// with the entries drawn longest ago going first.
#include "browser/thumbnails/ImageCache.h"

#include <gtest/gtest.h>

namespace {

QImage imageOf(int side, QColor colour = Qt::red)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

qint64 add(ImageCache& cache, qint64 pictureID, QSize size, const QImage& image)
{
    const qint64 number = cache.addEntry({ pictureID, size });
    cache.setLastEntryImage(image);
    return number;
}

TEST(ThumbnailImageCache, EntriesAreFoundByPictureSizeAndNumber)
{
    ImageCache cache;
    EXPECT_EQ(cache.lastEntryNumber(), -1);
    const qint64 small = add(cache, 7, { 32, 32 }, imageOf(32, Qt::red));
    const qint64 large = add(cache, 7, { 203, 203 }, imageOf(203, Qt::blue));
    EXPECT_EQ(cache.lastEntryNumber(), large);
    EXPECT_EQ(cache.image({ 7, { 32, 32 } }, small).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(cache.image({ 7, { 203, 203 } }, large).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(cache.image({ 7, { 203, 203 } }, small).isNull()); // another entry's number
    EXPECT_TRUE(cache.image({ 8, { 32, 32 } }, small).isNull());

    // The picture drawn again at a size replaces its entry of that size.
    const qint64 again = add(cache, 7, { 32, 32 }, imageOf(32, Qt::green));
    EXPECT_TRUE(cache.image({ 7, { 32, 32 } }, small).isNull());
    EXPECT_EQ(cache.image({ 7, { 32, 32 } }, again).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(cache.entryCount(), 2u);

    // An entry without an image yet shows nothing.
    const qint64 empty = cache.addEntry({ 9, { 32, 32 } });
    EXPECT_TRUE(cache.image({ 9, { 32, 32 } }, empty).isNull());

    cache.clear();
    EXPECT_EQ(cache.entryCount(), 0u);
    EXPECT_EQ(cache.byteCount(), 0);
    EXPECT_EQ(cache.lastEntryNumber(), -1);
    cache.setLastEntryImage(imageOf(8)); // no last entry: nothing
    EXPECT_EQ(cache.byteCount(), 0);
    // Numbers are not given twice: a record's old number matches nothing new.
    const qint64 afterClear = add(cache, 7, { 32, 32 }, imageOf(32));
    EXPECT_GT(afterClear, empty);
    EXPECT_TRUE(cache.image({ 7, { 32, 32 } }, again).isNull());
}

TEST(ThumbnailImageCache, StaysUnderItsLimitDroppingTheLeastRecentlyDrawn)
{
    const qint64 oneImage = imageOf(100).sizeInBytes();
    ImageCache cache(3 * oneImage);
    const QSize size(100, 100);
    const qint64 first = add(cache, 1, size, imageOf(100));
    const qint64 second = add(cache, 2, size, imageOf(100));
    const qint64 third = add(cache, 3, size, imageOf(100));
    EXPECT_EQ(cache.byteCount(), 3 * oneImage);

    EXPECT_FALSE(cache.image({ 1, size }, first).isNull()); // drawn now: 2 is the oldest
    const qint64 fourth = add(cache, 4, size, imageOf(100));
    EXPECT_EQ(cache.entryCount(), 3u);
    EXPECT_EQ(cache.byteCount(), 3 * oneImage);
    EXPECT_TRUE(cache.image({ 2, size }, second).isNull());
    EXPECT_FALSE(cache.image({ 1, size }, first).isNull());
    EXPECT_FALSE(cache.image({ 3, size }, third).isNull());
    EXPECT_FALSE(cache.image({ 4, size }, fourth).isNull());

    // One image above the whole limit stays alone.
    const qint64 huge = add(cache, 5, { 400, 400 }, imageOf(400));
    EXPECT_EQ(cache.entryCount(), 1u);
    EXPECT_FALSE(cache.image({ 5, { 400, 400 } }, huge).isNull());
    EXPECT_EQ(cache.byteCount(), imageOf(400).sizeInBytes());
}

} // namespace
