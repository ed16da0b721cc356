/*
 * Checks numbers written with their unit in the current locale's style, and the helpers that cut,
 * join and fill Pascal strings. The formatter takes its decimal and group marks from Qt's default
 * locale, which the whole process shares, so the table sets it before each case and the fixture
 * puts the system's back for later tests.
 */
#include "scriptapp/engine/NumberFormat.h"
#include "scriptapp/engine/PascalTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>

namespace scriptapp {
namespace {

std::string formatted(SInt16 unit, float value)
{
    Str255 text;
    val2strbufEX(unit, value, text);
    return std::string(PascalBytes(text));
}

class NumberFormatTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(NumberFormatTest, ValuesInTheLocalesDecimalStyleWithTheirUnit)
{
    // The unit decides how many decimals are kept: none for a plain number (124.99999 gives 125),
    // two for a percentage (33.333 gives 33.33), three for picas (1/3 gives 0.333). The French
    // text is split in two literals because a hex escape takes in all hex digits that follow, and
    // would swallow "345".
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        SInt16 unit;
        float value;
        std::string text; // Mac OS Roman
    } cases[] = {
        { QLocale::English, QLocale::UnitedStates, kUnitPlainNumber, 125, "125" },
        { QLocale::English, QLocale::UnitedStates, kUnitPlainNumber, 124.99999f, "125" },
        { QLocale::English, QLocale::UnitedStates, kUnitPlainNumber, 2.5f, "2" }, // half to even
        { QLocale::English, QLocale::UnitedStates, kUnitPlainNumber, 12345, "12,345" },
        { QLocale::English, QLocale::UnitedStates, kUnitPercent, 100, "100%" },
        { QLocale::English, QLocale::UnitedStates, kUnitPercent, 33.333f, "33.33%" },
        { QLocale::English, QLocale::UnitedStates, kUnitDegrees, -90, "-90\xBC" },
        { QLocale::English, QLocale::UnitedStates, kUnitDegrees, 0.04f, "0\xBC" }, // not "-0"
        { QLocale::English, QLocale::UnitedStates, kUnitInches, 2.5f, "2.5\xD3" },
        { QLocale::English, QLocale::UnitedStates, kUnitMillimetres, 254, "254 mm" },
        { QLocale::English, QLocale::UnitedStates, kUnitPicas, 1.0f / 3, "0.333p" },
        { QLocale::English, QLocale::UnitedStates, kUnitPoints, 720, "720 pt" },
        { QLocale::English, QLocale::UnitedStates, kUnitCentimetres, 2.54f, "2.54 cm" },
        { QLocale::English, QLocale::UnitedStates, 2, 1.5f, "1.5" }, // a code of no unit
        { QLocale::German, QLocale::Germany, kUnitPercent, 1234.5f, "1.234,5%" },
        { QLocale::German, QLocale::Germany, kUnitMillimetres, 0.5f, "0,5 mm" },
        // Grouped by a narrow no-break space, which Mac OS Roman has only as a wide one.
        { QLocale::French, QLocale::France, kUnitPlainNumber, 12345,
            "12\xCA"
            "345" },
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language, c.territory));
        EXPECT_EQ(formatted(c.unit, c.value), c.text) << c.value << " unit " << c.unit;
    }
}

TEST(PascalTexts, CutsJoinsAndNumbers)
{
    Str255 text;
    Str255 out;
    // The limit is tried from both sides: 64 bytes lose their last one, 63 pass whole.
    SetPascalBytes(text, std::string(64, 'x'));
    GetStringFirst63Chars(text, out);
    EXPECT_EQ(PascalBytes(out), std::string(63, 'x'));
    SetPascalBytes(text, std::string(63, 'y'));
    GetStringFirst63Chars(text, out);
    EXPECT_EQ(PascalBytes(out), std::string(63, 'y'));

    // 250 and 7 bytes exceed the 255 a length byte can count, so only the first five of the second
    // text fit. Joining again to the full string adds nothing.
    SetPascalBytes(text, std::string(250, 'a'));
    SetPascalBytes(out, "bcdefgh");
    pstrconcat(text, out);
    EXPECT_EQ(PascalBytes(text), std::string(250, 'a') + "bcdef");
    pstrconcat(text, out);
    EXPECT_EQ(PascalBytes(text).size(), 255u);

    // 2.25 is exact in binary, so it is a true tie and goes to the even digit, 2.2.
    GetFloatString(2.25, out);
    EXPECT_EQ(PascalBytes(out), "2.2");
    GetFloatString(-0.06, out);
    EXPECT_EQ(PascalBytes(out), "-0.1");
}

} // namespace
} // namespace scriptapp
