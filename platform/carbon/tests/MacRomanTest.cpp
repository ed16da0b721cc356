/*
 * Checks the conversion between Mac Roman bytes and QString in both directions. The first test
 * covers all 256 bytes for consistency, and the second pins chosen bytes to fixed characters,
 * since a table with swapped entries could still round-trip. The last two cover text that needs
 * composing first and text that has no byte, with the lossless flag telling them apart.
 */
#include "platform/carbon/MacRoman.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MacRoman, EveryByteRoundTripsThroughItsOwnCharacter)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);

    const QString text = MacRomanToQString(all);
    ASSERT_EQ(text.size(), 256);
    // With 256 distinct characters no two bytes share one, so the way back is unambiguous.
    std::set<char16_t> distinct;
    for (const QChar c : text)
        distinct.insert(c.unicode());
    EXPECT_EQ(distinct.size(), 256u);

    // Starts at the opposite of the expected answer, so the check fails if the function never
    // writes it.
    bool lossless = false;
    EXPECT_EQ(QStringToMacRoman(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(MacRoman, UpperHalfFollowsTheStandardMapping)
{
    const struct {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        { 0x41, U'A' }, { 0x80, U'\u00C4' }, // Ä
        { 0x8E, U'\u00E9' }, // é
        { 0xA5, U'\u2022' }, // bullet
        { 0xBD, U'\u03A9' }, // capital omega
        { 0xC9, U'\u2026' }, // ellipsis
        { 0xCA, U'\u00A0' }, // no-break space
        { 0xD2, U'\u201C' }, { 0xD3, U'\u201D' }, { 0xDB, U'\u20AC' }, // euro
        { 0xDE, U'\uFB01' }, // fi ligature
        { 0xF0, U'\uF8FF' }, // Apple logo
        { 0xFF, U'\u02C7' }, // caron
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        const QString character = QString::fromUcs4(&c.code, 1);
        EXPECT_EQ(MacRomanToQString(byte), character) << int(c.byte);
        EXPECT_EQ(QStringToMacRoman(character), byte) << int(c.byte);
    }
}

TEST(MacRoman, UnicodeInputIsComposedBeforeMapping)
{
    // Composition turns e plus U+0301 into U+00E9, which has the byte 0x8E. Mapped one by one, the
    // accent would have no byte of its own and the text would count as lossy.
    const struct {
        QString text;
        std::string bytes;
    } cases[] = {
        { QStringLiteral("Cafe\u0301"), "Caf\x8E" }, // decomposed é
        { QStringLiteral("A\u030A"), "\x81" }, // decomposed Å
        { QStringLiteral("\u212B"), "\x81" }, // angstrom sign
        { QStringLiteral("\u2126"), "\xBD" }, // ohm sign
    };
    for (const auto& c : cases) {
        bool lossless = false;
        EXPECT_EQ(QStringToMacRoman(c.text, &lossless), c.bytes) << c.text.toStdString();
        EXPECT_TRUE(lossless);
    }
}

TEST(MacRoman, CharactersOutsideTheEncodingBecomeOneQuestionMarkEach)
{
    const struct {
        QString text;
        std::string bytes;
    } cases[] = {
        { QStringLiteral("a\u4E2Db"), "a?b" },
        { QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y" }, // a surrogate pair is one character
        { QString(QChar(0xD800)) + QStringLiteral("z"), "?z" }, // lone surrogate
        { QStringLiteral("o\u030B"), "?" }, // composes to U+0151, which has no byte
    };
    // Replacement counts characters, not UTF-16 units: the pair in the second case gives one
    // question mark, not two.
    for (const auto& c : cases) {
        bool lossless = true;
        EXPECT_EQ(QStringToMacRoman(c.text, &lossless), c.bytes) << c.text.toStdString();
        EXPECT_FALSE(lossless);
    }
}
