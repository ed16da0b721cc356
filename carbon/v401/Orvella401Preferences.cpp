/*
 * Lays out the stored preference record as a table of fields, each with its offset and type and,
 * where needed, a repeat count, a default and a test of the stored value. It holds data only; the
 * code that reads or writes a record obtains the layout through Orvella401PreferenceLayout.
 * Offsets are fixed by the stored format, so a field cannot be moved or widened without misreading
 * existing records.
 */
#include "carbon/v401/Orvella401Preferences.h"

#include "carbon/common/KeyboardShortcut.h"

namespace carbon::v401 {

namespace {

using T = PrefType;
using I = PrefItem;

// Defaults are passed as arrays, so even a single value needs an array of one.
constexpr std::int64_t k0[] = { 0 };
constexpr std::int64_t k1[] = { 1 };
constexpr std::int64_t k2[] = { 2 };
constexpr std::int64_t k4[] = { 4 };
constexpr std::int64_t k5[] = { 5 };
constexpr std::int64_t k15[] = { 15 };
constexpr std::int64_t k20[] = { 20 };
constexpr std::int64_t kListAndFilters[] = { 0b111 }; // list view, master pages, duplicates

// Goes in step with kColumnWidths, 14 entries each: column 0 shows option 15 at width 40, column 2
// option 12 at width 160. Option 15 is also the default sort attribute, to agree with the default
// sort column 0.
constexpr std::int64_t kColumnOptions[] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
constexpr std::int64_t kColumnWidths[]
    = { 40, 44, 160, 50, 70, 55, 65, 125, 90, 70, 70, 80, 70, 100 };
// Top, left, bottom, right: 695 high and 882 wide, one more each way than the 694 and 881 passed
// to LeastExtent, so the default passes its own test.
constexpr std::int64_t kWindowRect[] = { 50, 100, 745, 982 };

constexpr std::int64_t kListItems[] = { 5, 17 };
// The row and the limit are stored as separate fields, and their defaults must agree: row 4,
// counted from 0, is 20.
constexpr std::int64_t kStopAfterLimits[] = { 1, 2, 5, 10, 20, 50, 90 };

// Distance between entries: the file takes the first 70 bytes and the chosen flag follows, so
// entry 3 has its file at 26 + 3 * 72 = 242 and its flag at 312.
constexpr std::uint16_t kOpenWithEntry = 72;
// The name takes 256 bytes and the number 2: entry 2 has its name at 4246 + 2 * 258 = 4762 and its
// number at 5018. The 33 entries end at 12760, where the selected row begins.
constexpr std::uint16_t kVolumeEntry = 258; // a name and its volume reference number

// Offsets are the record's; the settings image is bytes 24 to 12779. The settings word is
// read and written in its 2 bytes: the open-with list starts right after it.
constexpr PrefField kFields[] = {
    Field(I::flags, 0, T::u16, k0),
    Field(I::shortcut, 2, T::shortcut),
    Field(I::settings, 24, T::u16, kListAndFilters),
    Fields(I::openWithApplications, 26, T::fileSpec, 50, kOpenWithEntry, {}, WholeStoredName(),
        I::openWithCount),
    Fields(I::openWithChosen, 96, T::u8, 50, kOpenWithEntry),
    Field(I::openWithCount, 3698, T::i16, k0, InRange(0, 50)),
    Field(I::listItem, 3700, T::i32, k5, OneOf(kListItems)),
    Field(I::openWithChoice, 3704, T::i32, k0),
    Field(I::addStandardApplications, 3712, T::u8, k1),
    Field(I::currentPanel, 3716, T::u32, k0, InRange(0, 3)),
    Field(I::chooserApplyToAll, 3720, T::u8, k1),
    Field(I::relinkAction, 3724, T::i32, k0),
    Field(I::linkRetainAttributes, 3728, T::u8, k1),
    Field(I::linkApplyToAll, 3729, T::u8, k1),
    Field(I::replacementFile, 3730, T::fileSpec, {}, WholeStoredName(), I::replacementChosen),
    Field(I::replacementChosen, 3800, T::u8, k0),
    Field(I::destinationFolder, 3802, T::fileSpec, {}, WholeStoredName(), I::destinationChosen),
    Field(I::destinationChosen, 3872, T::u8, k0),
    Field(I::folderOption, 3876, T::i32, k1),
    TextField(I::customExtension, 3880, ".xyz"),
    Fields(I::columnOptions, 4136, T::i32, 14, 0, kColumnOptions, InRange(0, 23)),
    Fields(I::columnWidths, 4192, T::i16, 14, 0, kColumnWidths, InRange(0, 5000)),
    Field(I::sortColumn, 4220, T::i32, k0, InRange(0, 13)),
    Field(I::sortAttribute, 4224, T::i32, k15, InRange(0, 23)),
    Field(I::sortOrder, 4228, T::u16, k1),
    Fields(I::windowRect, 4230, T::i16, 4, 0, kWindowRect, LeastExtent(881, 694)),
    Field(I::listRowHeightChoice, 4240, T::u32, k1, InRange(0, 2)),
    Field(I::volumeCount, 4244, T::i16, k0, InRange(0, 33)),
    Fields(I::volumeNames, 4246, T::str255, 33, kVolumeEntry),
    Fields(I::volumeRefNums, 4502, T::i16, 33, kVolumeEntry),
    Field(I::selectedVolumeRow, 12760, T::i32, k2, AtLeast(0)),
    Field(I::matchCount, 12764, T::i32),
    Field(I::searchApplyToAll, 12768, T::u8, k1),
    Field(I::searchRetainAttributes, 12769, T::u8, k1),
    Field(I::infoPanelDialog, 12772, T::i32),
    Field(I::infoPanelWindow, 12776, T::u32),
    // From here on the record's own, outside the settings image.
    Field(I::doubleClickAction, 12780, T::i32, k2),
    Field(I::stopAfterRow, 12784, T::u32, k4, InRange(0, 6)),
    Field(I::stopAfterLimit, 12788, T::i32, k20, OneOf(kStopAfterLimits)),
    Field(I::dimensionsUnit, 12792, T::u32, k0, InRange(0, 6)),
    Fields(I::reserved, 12796, T::u32, 9, 0, k0),
};

// The second bound is exclusive, so the settings image is 12756 bytes long. The nine reserved
// words from 12796 end exactly at the record's size, 12832.
constexpr PrefLayout kLayout { 12832, 24, 12780, kFields, &GetOrvellaDefaultKeyInfo };

} // namespace

const PrefLayout& Orvella401PreferenceLayout()
{
    return kLayout;
}

} // namespace carbon::v401
