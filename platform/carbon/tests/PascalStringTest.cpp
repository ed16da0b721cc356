/*
 * Checks length-prefixed strings: byte 0 holds the count and the text follows it. Storing is
 * bounded both by the caller's capacity and by the 255 that one byte can count, and the result
 * says whether everything fitted. The text conversions add a second cause of loss, characters
 * without a Mac Roman byte.
 */
#include "platform/carbon/PascalString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Lies outside the letters a to z that the test stores, so an overwritten byte cannot pass for an
// untouched one.
constexpr unsigned char kSentinel = 0xA5;

} // namespace

TEST(PascalString, BytesAreStoredUpToTheCapacityAndNeverBeyond)
{
    const struct {
        std::size_t length;
        unsigned capacity;
        std::size_t stored;
        bool complete;
    } cases[] = {
        { 0, 255, 0, true },
        { 255, 255, 255, true },
        { 256, 255, 255, false },
        { 63, 63, 63, true },
        { 64, 63, 63, false },
        { 300, 1000, 255, false }, // the length byte cannot count further
        { 5, 0, 0, false },
    };
    for (const auto& c : cases) {
        // Larger than the 256 bytes a full string takes, so the sentinel after it, at index 256,
        // is still inside the buffer.
        unsigned char buffer[300];
        std::fill(std::begin(buffer), std::end(buffer), kSentinel);
        std::string bytes(c.length, 'x');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);

        EXPECT_EQ(SetPascalBytes(buffer, bytes, c.capacity), c.complete) << c.length;
        EXPECT_EQ(PascalBytes(buffer), std::string_view(bytes).substr(0, c.stored));
        EXPECT_EQ(buffer[c.stored + 1], kSentinel) << "wrote past the stored bytes";
    }
}

TEST(PascalString, NullStringsAreEmptyAndNeverWritten)
{
    EXPECT_EQ(PascalBytes(nullptr), "");
    EXPECT_TRUE(PascalToQString(nullptr).isEmpty());
    EXPECT_FALSE(SetPascalBytes(nullptr, "abc"));
    EXPECT_FALSE(QStringToPascal(QStringLiteral("abc"), nullptr));
}

TEST(PascalString, PartOfItselfCanBeStoredBack)
{
    Str63 name;
    ASSERT_TRUE(SetPascalBytes(name, "::Folder:File", 63));
    // The source is a view into name itself, two bytes ahead of where the text goes, so the copy
    // has to cope with overlapping ranges.
    EXPECT_TRUE(SetPascalBytes(name, PascalBytes(name).substr(2), 63));
    EXPECT_EQ(PascalBytes(name), "Folder:File");
}

TEST(PascalString, TextConversionReportsEveryLoss)
{
    const struct {
        QString text;
        unsigned capacity;
        std::string bytes;
        bool lossless;
    } cases[] = {
        { QStringLiteral("Caf\u00E9 \u2022 1"), 255, "Caf\x8E \xA5 1", true },
        { QStringLiteral("a\u4E2Db"), 255, "a?b", false },
        { QString(300, QChar('n')), 255, std::string(255, 'n'), false },
        { QStringLiteral("Picture.tif"), 7, "Picture", false },
        { QString(QChar(0)) + QStringLiteral("x"), 31, std::string("\0x", 2), true },
    };
    for (const auto& c : cases) {
        Str255 p;
        EXPECT_EQ(QStringToPascal(c.text, p, c.capacity), c.lossless) << c.bytes;
        EXPECT_EQ(PascalBytes(p), c.bytes);
        // Lossy text has been cut or holds question marks, so it cannot read back as the original.
        if (c.lossless) {
            EXPECT_EQ(PascalToQString(p), c.text);
        }
    }
}
