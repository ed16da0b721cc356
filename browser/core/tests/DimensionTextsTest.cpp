/*
 * Checks the text made from a picture's width and height in points: which unit each side gets, how
 * the number is rounded and which decimal separator it takes. The units setting either names one
 * unit for both sides or defers to the document's horizontal and vertical codes, which are read
 * through the application's or the XTensions' table. A separate test covers the recognition of
 * Illustrator files on disk.
 */
#include "browser/core/DimensionTexts.h"

#include "tests/support/FixtureTree.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

class DimensionTextsTest : public ::testing::Test {
protected:
    // The numbers are written in the default locale, and the expected texts need its point as
    // decimal separator. The tear-down sets the system's locale, not the one that was the default
    // before.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct DimensionCase {
    qint64 width;
    qint64 height;
    qint64 dimensionsUnits;
    qint64 horizontalUnitCode;
    qint64 verticalUnitCode;
    const char* text;
};

// Settings 3 to 7 stand for inches, millimetres, centimetres, points and picas. In the first case
// both document codes mean points, yet 612 / 72 gives 8.5 in, so the setting wins over the codes.
TEST_F(DimensionTextsTest, ChosenUnitsApplyToBothSides)
{
    const DimensionCase cases[] = {
        { 612, 792, 3, 4, 4, "8.5 in \u00D7 11.0 in" },
        { 612, 792, 7, 0, 0, "51.0p \u00D7 66.0p" },
        { 100, 100, 4, 0, 0, "35.3 mm \u00D7 35.3 mm" },
        { 100, 100, 5, 0, 0, "3.5 cm \u00D7 3.5 cm" },
        { 612, 792, 6, 0, 0, "612.0 pt \u00D7 792.0 pt" },
        { 20000, 1, 6, 0, 0, "20000.0 pt \u00D7 1.0 pt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedDimensionsString(c.width, c.height, c.dimensionsUnits,
                      c.horizontalUnitCode, c.verticalUnitCode),
            c.text)
            << c.text;
}

// Setting 1 leaves the choice to the codes, one for each side. With codes 0 and 3, a width of 612
// becomes 612 / 72 = 8.5 in and a height of 792 becomes 792 / 12 = 66.0p.
TEST_F(DimensionTextsTest, DocumentUnitsTakeEachSideFromItsOwnCode)
{
    const DimensionCase cases[] = {
        { 100, 100, 1, 1, 4, "35.3 mm \u00D7 100.0 pt" },
        { 612, 792, 1, 0, 3, "8.5 in \u00D7 66.0p" },
        { 1000, 72, 1, 7, 0, "35.3 cm \u00D7 1.0 in" },
        // Codes the documents do not use leave their side empty.
        { 100, 100, 1, 2, 4, " \u00D7 100.0 pt" },
        { 100, 100, 1, 4, 5, "100.0 pt \u00D7 " },
        // A units value the menu never stores falls back to document units.
        { 100, 100, 2, 1, 4, "35.3 mm \u00D7 100.0 pt" },
        { 100, 100, 0, 4, 4, "100.0 pt \u00D7 100.0 pt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedDimensionsString(c.width, c.height, c.dimensionsUnits,
                      c.horizontalUnitCode, c.verticalUnitCode),
            c.text)
            << c.text;
}

TEST_F(DimensionTextsTest, TheXTensionsNameMoreDocumentUnits)
{
    // The first case mixes two units that only this table knows: 100 points are 7.8 ciceros, and
    // at 14 agates to the inch 100 / 72 x 14 gives 19.4 ag.
    const DimensionCase cases[] = {
        { 100, 100, 1, 6, 10, "7.8c \u00D7 19.4 ag" },
        { 612, 792, 1, 5, 0, "8.5 in \u00D7 11.0 in" },
        { 100, 100, 1, 1, 7, "35.3 mm \u00D7 3.5 cm" },
        { 100, 100, 1, 2, 8, " \u00D7 " },
        // The chosen units do not depend on the host.
        { 612, 792, 7, 6, 6, "51.0p \u00D7 66.0p" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedDimensionsString(c.width, c.height, c.dimensionsUnits,
                      c.horizontalUnitCode, c.verticalUnitCode, XTensionDocumentUnit),
            c.text)
            << c.text;
    // The applications do not know the XTensions' own codes.
    EXPECT_EQ(formattedDimensionsString(100, 100, 1, 6, 10), " \u00D7 ");
}

// Every document unit code as each table reads it: the XTensions' codes 5, 6 and 10 mean
// nothing to the applications.
TEST_F(DimensionTextsTest, EveryDocumentUnitCodeOfBothTables)
{
    // A size of 72 by 36 points is one inch by half an inch, so each text shows the unit's amount
    // per inch directly.
    const struct {
        qint64 code;
        const char* application;
        const char* xtension;
    } codes[] = {
        { 0, "1.0 in \u00D7 0.5 in", "1.0 in \u00D7 0.5 in" },
        { 1, "25.4 mm \u00D7 12.7 mm", "25.4 mm \u00D7 12.7 mm" },
        { 2, " \u00D7 ", " \u00D7 " },
        { 3, "6.0p \u00D7 3.0p", "6.0p \u00D7 3.0p" },
        { 4, "72.0 pt \u00D7 36.0 pt", "72.0 pt \u00D7 36.0 pt" },
        { 5, " \u00D7 ", "1.0 in \u00D7 0.5 in" },
        { 6, " \u00D7 ", "5.6c \u00D7 2.8c" },
        { 7, "2.5 cm \u00D7 1.3 cm", "2.5 cm \u00D7 1.3 cm" },
        { 8, " \u00D7 ", " \u00D7 " },
        { 9, " \u00D7 ", " \u00D7 " },
        { 10, " \u00D7 ", "14.0 ag \u00D7 7.0 ag" },
        { 11, " \u00D7 ", " \u00D7 " },
    };
    for (const auto& c : codes) {
        EXPECT_EQ(formattedDimensionsString(72, 36, 1, c.code, c.code, ApplicationDocumentUnit),
            c.application)
            << c.code;
        EXPECT_EQ(
            formattedDimensionsString(72, 36, 1, c.code, c.code, XTensionDocumentUnit), c.xtension)
            << c.code;
    }
}

// One negative side is enough to replace the whole text, while zero is still a size. The smallest
// qint64 is included because its negation does not fit the type, so the test for a negative side
// cannot depend on negating it.
TEST_F(DimensionTextsTest, ANegativeSideGivesNoSize)
{
    const DimensionCase cases[] = {
        { -300, 100, 6, 0, 0, "-" },
        { 100, -1, 3, 0, 0, "-" },
        { std::numeric_limits<qint64>::min(), 10, 1, 4, 4, "-" },
        { 0, 0, 6, 0, 0, "0.0 pt \u00D7 0.0 pt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedDimensionsString(c.width, c.height, c.dimensionsUnits,
                      c.horizontalUnitCode, c.verticalUnitCode),
            c.text)
            << c.width << " x " << c.height;
}

// The two sides round in opposite directions: formatting the doubles directly would give 6.4 mm
// and 0.7p instead.
TEST_F(DimensionTextsTest, ProductIsRoundedToA32BitRealBeforeFormatting)
{
    // 18 pt are 6.350000004 mm as a double but 6.3499999 as a float; 9 pt are 0.7499999997
    // picas as a double but exactly 0.75 as a float.
    EXPECT_EQ(formattedDimensionsString(18, 9, 1, 1, 3), "6.3 mm \u00D7 0.8p");
}

TEST_F(DimensionTextsTest, NumbersFollowTheLocale)
{
    // Only the separator changes with the locale. The unit names stay the same, and 20000 gets no
    // grouping mark. The fixture's tear-down ends the effect on later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formattedDimensionsString(612, 792, 3, 0, 0), "8,5 in \u00D7 11,0 in");
    EXPECT_EQ(formattedDimensionsString(20000, 20000, 6, 0, 0), "20000,0 pt \u00D7 20000,0 pt");
}

TEST(IllustratorFile, RecognisedByTypeNotByName)
{
    // The same PDF bytes are stored under both names and only the .ai file is accepted, so the
    // content alone does not decide. The path gone.ai is not among the files created and shows
    // that the suffix alone does not either.
    const QByteArray pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << >>\n%%EOF\n";
    testsupport::FixtureTree tree { { "art.ai", pdf }, { "art.pdf", pdf },
        { "photo.jpg", "\xFF\xD8\xFF\xE0" } };
    EXPECT_TRUE(isIllustratorFile(tree.path("art.ai")));
    EXPECT_FALSE(isIllustratorFile(tree.path("art.pdf")));
    EXPECT_FALSE(isIllustratorFile(tree.path("photo.jpg")));
    EXPECT_FALSE(isIllustratorFile(tree.path("gone.ai")));
    EXPECT_FALSE(isIllustratorFile({}));
}

} // namespace
