/*
 * Tables of input text and expected value for the parsers that turn Exif, XMP and tag text into
 * numbers, coordinates, dates, strings and label numbers. The functions are called directly, with
 * no files involved. Refused input is expected as an empty optional, an invalid date or label 0,
 * depending on the parser.
 */
#include "platform/spotlight/FileAttributes.h"
#include "platform/spotlight/MetadataValues.h"

#include <gtest/gtest.h>

namespace {

using namespace spotlight;

TEST(SpotlightValues, NumbersAndCoordinatesFromText)
{
    // A fraction is divided out, and the whole text must be a number: a zero divisor, a second
    // slash or a leading "f/" gives none.
    const struct {
        const char* text;
        std::optional<double> number;
    } numbers[] = {
        { "28/10", 2.8 },
        { " 2.8 ", 2.8 },
        { "-1/3", -1.0 / 3 },
        { "1/0", std::nullopt },
        { "1/2/3", std::nullopt },
        { "f/2.8", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& n : numbers)
        EXPECT_EQ(NumberFromText(n.text), n.number) << n.text;

    // Degrees and minutes are required, seconds are optional, and the closing letter alone sets
    // the sign. "10,30,36S" is -(10 + 0.5 + 0.01) = -10.51. The comparison is exact, so the
    // expected values are written as sums rather than rounded decimals.
    const struct {
        const char* text;
        double limit;
        std::optional<double> degrees;
    } coordinates[] = {
        { "45,30.5N", 90, 45 + 30.5 / 60 },
        { "10,30,36S", 90, -(10 + 30.0 / 60 + 36.0 / 3600) },
        { "122,15w", 180, -122.25 },
        { "91,0N", 90, std::nullopt },
        { "45,30X", 90, std::nullopt },
        { "45N", 90, std::nullopt },
        { "-45,30N", 90, std::nullopt },
        { "45,x,0N", 90, std::nullopt },
    };
    for (const auto& c : coordinates)
        EXPECT_EQ(CoordinateFromXMPText(c.text, c.limit), c.degrees) << c.text;
}

TEST(SpotlightValues, DatesAndTexts)
{
    // The Exif text names no zone, so it is taken as local time.
    EXPECT_EQ(DateFromExifText("2021:05:04 10:20:30"),
        QDateTime(QDate(2021, 5, 4), QTime(10, 20, 30), Qt::LocalTime));
    EXPECT_FALSE(DateFromExifText("0000:00:00 00:00:00").isValid());
    EXPECT_FALSE(DateFromExifText("    :  :     :  :  ").isValid());
    EXPECT_FALSE(DateFromExifText("20x1:05:04 10:20:30").isValid());
    EXPECT_FALSE(DateFromExifText("2021:13:04 10:20:30").isValid());
    EXPECT_FALSE(DateFromExifText("2021:05:04").isValid());
    // Two hours ahead of UTC, 10:20:30 is 08:20:30 UTC. Equality compares the moments, not the
    // zones.
    EXPECT_EQ(DateFromISOText("2021-05-04T10:20:30+02:00"),
        QDateTime(QDate(2021, 5, 4), QTime(8, 20, 30), Qt::UTC));
    EXPECT_EQ(DateFromISOText("2021-05-04"), QDate(2021, 5, 4).startOfDay());
    EXPECT_FALSE(DateFromISOText("yesterday").isValid());

    EXPECT_EQ(MetadataText("Caf\xC3\xA9"), QString::fromUtf8("Caf\u00E9"));
    // A lone 0xE9 is not valid UTF-8 and is read as the Latin-1 letter instead.
    EXPECT_EQ(MetadataText("Caf\xE9"), QString::fromUtf8("Caf\u00E9"));
    // The length of 11 takes in the literal's closing NUL, so three NULs and the outer spaces must
    // go.
    EXPECT_EQ(MetadataText(std::string_view(" Maker  \0\0", 11)), "Maker");
}

TEST(SpotlightValues, LabelFromTheFirstColourTag)
{
    // Tags are compared whole, ignoring case and outer spaces, so "reddish" is no colour.
    // "Yellow,Red" gives 5 for the tag that comes first, not 6.
    const struct {
        const char* tags;
        qint64 label;
    } cases[] = {
        { "Gray", 1 },
        { "green", 2 },
        { " Purple ", 3 },
        { "holiday,BLUE", 4 },
        { "Yellow,Red", 5 },
        { "Red", 6 },
        { "Orange", 7 },
        { "reddish,none", 0 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelFromTags(c.tags), c.label) << c.tags;
}

} // namespace
