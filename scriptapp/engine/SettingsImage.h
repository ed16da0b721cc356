#pragma once

// The preference image and the window settings, byte for byte as the preference file holds
// them (little-endian integers, Mac OS Roman Pascal texts, 70-byte file specifications).
// `SettingsImage` is the settings part (the preference file's bytes 4 to 13195); the window
// works on a copy of it while it is open, and the copy goes back into the image at quit.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <array>
#include <cstddef>
#include <span>

namespace scriptapp {

// Bits of the settings flags byte.
enum : UInt8 {
    kExtendedSelectionBit = 0x01, // set at every launch: the table is filled only while it is
    kShowMasterPagesBit = 0x02,
    kShowDuplicatesBit = 0x04,
};

inline constexpr int kOpenWithApplicationSlots = 50;
inline constexpr int kVolumeTableSlots = 33;
inline constexpr int kMountedVolumeLimit = 31; // the volume table's entries the search fills
inline constexpr SInt32 kLastSortColumn = 7;
inline constexpr SInt32 kLastCustomColumnOption = 10;
inline constexpr std::size_t kStoredFileSpecSize = 70;
inline constexpr std::size_t kVolumeEntrySize = 258; // a 256-byte Pascal name, a 16-bit reference
inline constexpr unsigned kFindNameCapacity = 254; // its field holds 255 bytes

class SettingsImage {
public:
    static constexpr std::size_t kSize = 13192;

    UInt8 flags() const { return bytes[0]; }
    void setFlags(UInt8 flags) { bytes[0] = flags; }
    bool hasFlag(UInt8 bit) const { return (flags() & bit) != 0; }

    SInt32 sortOrder() const { return i32(4); } // 1 ascending, 2 descending
    void setSortOrder(SInt32 order) { setI32(4, order); }
    SInt32 sortColumn() const { return i32(8); } // 0 to 7
    void setSortColumn(SInt32 column) { setI32(8, column); }
    SInt32 customColumnOption() const { return i32(48); } // 0 to 10
    void setCustomColumnOption(SInt32 option) { setI32(48, option); }

    std::span<unsigned char, kStoredFileSpecSize> openWithApplication(int slot);
    SInt16 openWithCount() const { return i16(3630); }
    void setOpenWithCount(SInt16 count) { setI16(3630, count); }

    SInt16 volumeCount() const { return i16(3636); }
    void setVolumeCount(SInt16 count) { setI16(3636, count); }
    std::span<unsigned char, kVolumeEntrySize> volumeEntry(int slot);
    SInt32 volumeChoice() const { return i32(12152); }
    void setVolumeChoice(SInt32 row) { setI32(12152, row); }
    SInt32 matchCount() const { return i32(12156); }
    void setMatchCount(SInt32 count) { setI32(12156, count); }

    // Pascal strings in place: the find name holds at most kFindNameCapacity bytes, the new
    // name (typed for a rename) 255.
    StringPtr findName() { return bytes.data() + 12671; }
    ConstStringPtr findName() const { return bytes.data() + 12671; }
    StringPtr newName() { return bytes.data() + 12926; }
    ConstStringPtr newName() const { return bytes.data() + 12926; }

    // Two values the script side keeps here for itself.
    SInt32 scriptKeptValue1() const { return i32(13184); }
    void setScriptKeptValue1(SInt32 value) { setI32(13184, value); }
    SInt32 scriptKeptValue2() const { return i32(13188); }
    void setScriptKeptValue2(SInt32 value) { setI32(13188, value); }

    std::array<unsigned char, kSize> bytes {};

private:
    SInt32 i32(std::size_t offset) const;
    void setI32(std::size_t offset, SInt32 value);
    SInt16 i16(std::size_t offset) const;
    void setI16(std::size_t offset, SInt16 value);
};

// The whole preference image: a flags byte, the settings, and the preferences the engine
// writes directly.
struct UserPrefsImage {
    static constexpr std::size_t kSize = 13248;

    // Bit 0 of the image's own flags byte: renaming from the information panel allowed.
    bool allowsRenaming() const { return (head[0] & 0x01) != 0; }
    void setAllowsRenaming(bool allowed);

    SInt32 doubleClickOption() const { return tailI32(0); }
    void setDoubleClickOption(SInt32 option) { setTailI32(0, option); }
    SInt32 stopSearchItem() const { return tailI32(4); }
    void setStopSearchItem(SInt32 item) { setTailI32(4, item); }
    SInt32 stopSearchLimit() const { return tailI32(8); }
    void setStopSearchLimit(SInt32 limit) { setTailI32(8, limit); }
    // 0 the document's units, 2 inches, 3 millimetres, 4 centimetres, 5 points, 6 picas.
    SInt32 dimensionsUnit() const { return tailI32(12); }
    void setDimensionsUnit(SInt32 unit) { setTailI32(12, unit); }

    std::array<unsigned char, 4> head {};
    SettingsImage settings;
    std::array<unsigned char, 52> tail {}; // from file offset 13196

private:
    SInt32 tailI32(std::size_t offset) const;
    void setTailI32(std::size_t offset, SInt32 value);
};

static_assert(sizeof(SettingsImage) == SettingsImage::kSize);
static_assert(sizeof(UserPrefsImage) == UserPrefsImage::kSize);

} // namespace scriptapp
