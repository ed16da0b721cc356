/*
 * Checks how a file specification is laid out in bytes and how names that do not fit are
 * shortened. A short form joins the start of the name, '#', the item's number in upper-case
 * hexadecimal and the extension, and the tests read that number back. The full name stays
 * available in memory beside it.
 */
#include "platform/carbon/FSSpec.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

TEST(FSSpec, IsStoredIn70LittleEndianBytesAndReadBack)
{
    FSSpec spec;
    spec.vRefNum = -101;
    spec.parID = 0x12345678;
    SetFSSpecName(spec, "Logo.tif", 77);
    std::array<unsigned char, kStoredFSSpecSize> bytes;
    // Filled with a non-zero pattern so that a byte the store leaves untouched cannot pass for a
    // cleared one.
    bytes.fill(0xEE);
    StoreFSSpec(spec, bytes);
    // -101 is 0xFF9B in 16 bits, so the low byte 0x9B comes first. The parent ID follows in bytes
    // 2 to 5, then the name's length in byte 6.
    EXPECT_EQ(bytes[0], 0x9B); // -101
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x78);
    EXPECT_EQ(bytes[5], 0x12);
    EXPECT_EQ(bytes[6], 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[7]), 8), "Logo.tif");
    EXPECT_EQ(bytes[69], 0); // the rest of the name field is cleared

    const FSSpec read = LoadFSSpec(bytes);
    EXPECT_EQ(read.vRefNum, -101);
    EXPECT_EQ(read.parID, 0x12345678);
    EXPECT_EQ(read.itemName(), "Logo.tif");
    EXPECT_TRUE(read.storedNameIsWhole());
}

TEST(FSSpec, NamesThatDoNotFitKeepTheirWholeNameInMemoryAndAShortFormStored)
{
    // 75 characters, more than the 63 a Str63 can hold.
    const QString longName = QString(70, u'n') + ".jpeg";
    const QString otherLong = QString(70, u'n') + "x.jpeg"; // the same first 63 bytes
    // Short enough, but its five Japanese characters have no Mac OS Roman form, and each becomes
    // an underscore in the stored name.
    const QString foreign = QString::fromUtf8("東京の写真.tif");
    const struct {
        QString name;
        std::uint64_t number;
        // nullptr leaves the exact stored text unchecked; the length, number and '#' are still
        // tested.
        const char* stored;
    } cases[] = {
        { longName, 0x1A2B, nullptr },
        { otherLong, 0x1A2C, nullptr },
        { foreign, 0x99, "_____#99.tif" },
    };
    for (const auto& c : cases) {
        FSSpec spec;
        SetFSSpecName(spec, c.name, c.number);
        EXPECT_EQ(spec.itemName(), c.name);
        EXPECT_FALSE(spec.storedNameIsWhole());
        const std::string_view stored = PascalBytes(spec.name);
        EXPECT_LE(stored.size(), 31u);
        EXPECT_EQ(ShortFormItemNumber(stored), c.number);
        if (c.stored) {
            EXPECT_EQ(stored, c.stored);
        }
        // The item's number keeps two short forms of one start apart.
        EXPECT_NE(stored.find('#'), std::string_view::npos);
    }
    FSSpec a;
    FSSpec b;
    SetFSSpecName(a, longName, 0x1A2B);
    SetFSSpecName(b, otherLong, 0x1A2C);
    // Both names share their first 70 characters, so the item number is what keeps the stored
    // forms different.
    EXPECT_NE(PascalBytes(a.name), PascalBytes(b.name));
    EXPECT_TRUE(PascalBytes(a.name).ends_with("#1A2B.jpeg"));
}

TEST(FSSpec, OnlyShortFormsCarryAnItemNumber)
{
    // A number needs at least one upper-case hexadecimal digit between '#' and the extension or
    // the end. An overlong extension or a name above 31 bytes also rules it out.
    const std::pair<std::string_view, std::optional<std::uint64_t>> cases[] = {
        { "Logo#1A2B.tif", 0x1A2B },
        { "#7F", 0x7F },
        { "Logo.tif", std::nullopt },
        { "Logo#.tif", std::nullopt },
        { "Logo#1a2b.tif", std::nullopt }, // the short form's digits are upper case
        { "Logo#12.extension-too-long", std::nullopt },
        { "Logo#12G", std::nullopt },
        { "a-name-longer-than-any-short-form#12.tif", std::nullopt },
    };
    for (const auto& [stored, number] : cases)
        EXPECT_EQ(ShortFormItemNumber(stored), number) << stored;
    Str63 name;
    SetStoredName(name, "Logo.tif", 5);
    EXPECT_EQ(PascalBytes(name), "Logo.tif");
    // The literal is split because b, a and d are hexadecimal digits and would otherwise be read
    // as part of the \xFF escape. The 0xFF byte is replaced by an underscore, and the altered name
    // therefore gets its number.
    SetStoredName(name,
        "\xFF"
        "bad.tif",
        0x2A);
    EXPECT_EQ(PascalBytes(name), "_bad#2A.tif");
}

} // namespace
