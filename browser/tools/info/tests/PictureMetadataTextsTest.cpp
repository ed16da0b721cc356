/*
 * Tests how a picture's metadata attributes become the texts shown in the info rows. The items are
 * mostly built from a hash of attributes, so each test controls what is present and what is
 * absent, and PictureMetadataTextsFromItem turns them into texts. Its second argument says whether
 * the picture is missing. The last test goes through MDItemCreate with a real photo instead.
 */
#include "browser/tools/info/PictureMetadataTexts.h"

#include "browser/core/DateTexts.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

MDItemRef itemWith(QVariantHash attributes)
{
    return std::make_shared<const MDItem>(std::move(attributes));
}

TEST(PictureMetadataTexts, NumbersListsAndDatesAreWrittenAsTheRowsShowThem)
{
    QStringList keywords;
    // More keywords than the text takes, so that the cut shows.
    for (int i = 1; i <= 150; ++i)
        keywords.append(QStringLiteral("k%1").arg(i));
    const QDateTime created(QDate(2023, 6, 2), QTime(9, 14));
    const PictureMetadataTexts texts = PictureMetadataTextsFromItem(
        itemWith({ { kMDItemFocalLength, 35.0 }, { kMDItemFNumber, 2.8 },
            { kMDItemAperture, 2.970854 }, { kMDItemLatitude, 45.5 }, { kMDItemLongitude, -122.25 },
            { kMDItemKeywords, keywords },
            { kMDItemWhereFroms,
                QStringList { "https://example.org/a.jpg", "https://example.org" } },
            { kMDItemAcquisitionMake, "Lumeno Optics" }, { kMDItemCreator, "Editor 2" },
            { kMDItemCity, "Portsmouth" }, { kMDItemContentCreationDate, created } }),
        false);
    EXPECT_EQ(texts.focalLength, "35.00mm");
    EXPECT_EQ(texts.fNumber, "2.8");
    // 2.970854 is rounded to 2.971, while the focal length is padded to two decimals and the
    // coordinates to six.
    EXPECT_EQ(texts.aperture, "2.971");
    EXPECT_EQ(texts.latitude, "45.500000");
    EXPECT_EQ(texts.longitude, "-122.250000");
    // 150 keywords go in and k1 to k101 come out, with nothing at the end to mark the cut.
    EXPECT_EQ(texts.keywords.split(", ").size(), 101);
    EXPECT_TRUE(texts.keywords.startsWith("k1, k2, "));
    EXPECT_TRUE(texts.keywords.endsWith(", k101"));
    // Of the two addresses in the list only the first is shown.
    EXPECT_EQ(texts.whereFrom, "https://example.org/a.jpg");
    EXPECT_EQ(texts.camera, "Lumeno Optics");
    EXPECT_EQ(texts.software, "Editor 2");
    EXPECT_EQ(texts.city, "Portsmouth");
    // The expected text comes from the shared date formatter, so the test fixes no date format of
    // its own.
    EXPECT_EQ(texts.created, ModificationDateTexts().text(created));
    EXPECT_EQ(texts.title, "-"); // absent
    EXPECT_EQ(texts.copyright, "-");

    // An empty list gives a dash, just like an absent attribute.
    const PictureMetadataTexts empty = PictureMetadataTextsFromItem(
        itemWith({ { kMDItemKeywords, QStringList() }, { kMDItemWhereFroms, QStringList() } }),
        false);
    EXPECT_EQ(empty.keywords, "-");
    EXPECT_EQ(empty.whereFrom, "-");
    EXPECT_EQ(empty.created, "-");
}

// A missing picture asks for nothing but its creation date.
TEST(PictureMetadataTexts, AMissingPictureShowsOnlyItsCreationDate)
{
    const QDateTime created(QDate(2020, 1, 5), QTime(10, 0));
    // The make and the city are in the item on purpose: they must be dropped because the picture
    // is missing.
    const PictureMetadataTexts texts = PictureMetadataTextsFromItem(
        itemWith({ { kMDItemAcquisitionMake, "Lumeno Optics" }, { kMDItemCity, "Portsmouth" },
            { kMDItemContentCreationDate, created } }),
        true);
    EXPECT_EQ(texts.created, ModificationDateTexts().text(created));
    PictureMetadataTexts dashes;
    for (QString* value :
        { &dashes.camera, &dashes.fNumber, &dashes.focalLength, &dashes.aperture, &dashes.copyright,
            &dashes.software, &dashes.title, &dashes.headline, &dashes.description,
            &dashes.instructions, &dashes.city, &dashes.state, &dashes.country, &dashes.latitude,
            &dashes.longitude, &dashes.keywords, &dashes.whereFrom })
        *value = "-";
    // The date was checked above, so copying it lets one comparison prove that all the other texts
    // are dashes.
    dashes.created = texts.created;
    EXPECT_EQ(texts, dashes);
    // A path without a file gives no date, and so a dash.
    EXPECT_EQ(PictureMetadataTextsFromItem(MDItemCreate("/no/such/file.jpg"), true).created, "-");
}

TEST(PictureMetadataTexts, TheExampleHarbourPhotoShowsItsCameraData)
{
    const PictureMetadataTexts texts = PictureMetadataTextsFromItem(
        MDItemCreate(QDir(QStringLiteral(ORVELLA_EXAMPLES_DIR)).filePath("pictures/harbour.jpg")),
        false);
    EXPECT_EQ(texts.camera, "Lumeno Optics");
    EXPECT_EQ(texts.fNumber, "5.6");
    EXPECT_EQ(texts.focalLength, "35.00mm");
    EXPECT_EQ(texts.keywords, "harbour, boats");
}

} // namespace
