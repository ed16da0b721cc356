// The settings are read and written at their places in the preference file's image.

#include "scriptapp/engine/SettingsImage.h"

#include "platform/carbon/PascalString.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace scriptapp {
namespace {

// Each setter runs on a fresh image, and the value is then looked for in the raw bytes as well as
// through the getter; a setter and getter that shared a wrong offset would agree with each other
// but fail the raw check. The accessors keep -2 as it is, with no correction into a range.
TEST(SettingsImage, FieldsSitAtTheirFileOffsets)
{
    const struct {
        const char* field;
        std::size_t fileOffset;
        int width;
        std::function<void(UserPrefsImage&)> set;
        std::function<SInt32(const UserPrefsImage&)> get;
    } cases[] = {
        { "sort order", 8, 4, [](auto& p) { p.settings.setSortOrder(-2); },
            [](auto& p) { return p.settings.sortOrder(); } },
        { "sort column", 12, 4, [](auto& p) { p.settings.setSortColumn(-2); },
            [](auto& p) { return p.settings.sortColumn(); } },
        { "custom column", 52, 4, [](auto& p) { p.settings.setCustomColumnOption(-2); },
            [](auto& p) { return p.settings.customColumnOption(); } },
        { "open-with count", 3634, 2, [](auto& p) { p.settings.setOpenWithCount(-2); },
            [](auto& p) { return SInt32(p.settings.openWithCount()); } },
        { "volume count", 3640, 2, [](auto& p) { p.settings.setVolumeCount(-2); },
            [](auto& p) { return SInt32(p.settings.volumeCount()); } },
        { "volume choice", 12156, 4, [](auto& p) { p.settings.setVolumeChoice(-2); },
            [](auto& p) { return p.settings.volumeChoice(); } },
        { "match count", 12160, 4, [](auto& p) { p.settings.setMatchCount(-2); },
            [](auto& p) { return p.settings.matchCount(); } },
        { "script value 1", 13188, 4, [](auto& p) { p.settings.setScriptKeptValue1(-2); },
            [](auto& p) { return p.settings.scriptKeptValue1(); } },
        { "script value 2", 13192, 4, [](auto& p) { p.settings.setScriptKeptValue2(-2); },
            [](auto& p) { return p.settings.scriptKeptValue2(); } },
        { "double-click", 13196, 4, [](auto& p) { p.setDoubleClickOption(-2); },
            [](auto& p) { return p.doubleClickOption(); } },
        { "stop-search item", 13200, 4, [](auto& p) { p.setStopSearchItem(-2); },
            [](auto& p) { return p.stopSearchItem(); } },
        { "stop-search limit", 13204, 4, [](auto& p) { p.setStopSearchLimit(-2); },
            [](auto& p) { return p.stopSearchLimit(); } },
        { "dimensions unit", 13208, 4, [](auto& p) { p.setDimensionsUnit(-2); },
            [](auto& p) { return p.dimensionsUnit(); } },
    };
    for (const auto& c : cases) {
        UserPrefsImage prefs;
        c.set(prefs);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&prefs);
        // In little-endian order -2 is FE FF FF FF, or FE FF in a two-byte field, which the signed
        // 16-bit read widens back to -2. No byte of it is zero, so a write that is too wide or
        // misplaced shows up below.
        const SInt32 stored = c.width == 4 ? qFromLittleEndian<SInt32>(bytes + c.fileOffset)
                                           : qFromLittleEndian<SInt16>(bytes + c.fileOffset);
        EXPECT_EQ(stored, -2) << c.field;
        EXPECT_EQ(c.get(prefs), -2) << c.field;
        // Relies on a new image being all zero. For the open-with count, only bytes 3634 and 3635
        // may differ from zero.
        for (std::size_t at = 0; at < UserPrefsImage::kSize; ++at) {
            const bool inField = at >= c.fileOffset && at < c.fileOffset + std::size_t(c.width);
            EXPECT_TRUE(inField || bytes[at] == 0) << c.field << " wrote byte " << at;
        }
    }
}

TEST(SettingsImage, FlagsTextsAndTablesSitAtTheirFileOffsets)
{
    UserPrefsImage prefs;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&prefs);
    prefs.setAllowsRenaming(true);
    prefs.settings.setFlags(kExtendedSelectionBit | kShowDuplicatesBit);
    // The texts are stored with their length first: byte 12675 holds 5 and the letters start at
    // 12676. The next text has its length at 12930, 255 bytes further on.
    SetPascalBytes(prefs.settings.findName(), "boats", kFindNameCapacity);
    SetPascalBytes(prefs.settings.newName(), "ships", 255);
    // Entries are 70 bytes each from offset 64, so entry 49 starts at 64 + 49 * 70 = 3494.
    prefs.settings.openWithApplication(49)[0] = 0xAB;
    // The last byte of entry 32: entries are 258 bytes each from 3642, so it falls at 3642 + 33 *
    // 258 - 1 = 12155, right before the volume choice at 12156.
    prefs.settings.volumeEntry(32)[257] = 0xCD;
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[4], 0x05);
    EXPECT_EQ(bytes[12675], 5);
    EXPECT_EQ(bytes[12676], 'b');
    EXPECT_EQ(bytes[12930], 5);
    EXPECT_EQ(bytes[12931], 's');
    EXPECT_EQ(bytes[64 + 49 * 70], 0xAB);
    EXPECT_EQ(bytes[3642 + 33 * 258 - 1], 0xCD);
    // Clearing is checked as well, since a setter that only ever set the bit would pass the check
    // above.
    prefs.setAllowsRenaming(false);
    EXPECT_EQ(bytes[0], 0x00);
}

} // namespace
} // namespace scriptapp
