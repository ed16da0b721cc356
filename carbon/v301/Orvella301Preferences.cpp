#include "carbon/v301/Orvella301Preferences.h"

#include "carbon/common/KeyboardShortcut.h"

namespace carbon::v301 {

namespace {

using T = PrefType;
using I = PrefItem;

constexpr std::int64_t k0[] = { 0 };
constexpr std::int64_t k1[] = { 1 };
constexpr std::int64_t k2[] = { 2 };
constexpr std::int64_t k3[] = { 3 };
constexpr std::int64_t k4[] = { 4 };
constexpr std::int64_t k5[] = { 5 };
constexpr std::int64_t kListAndFilters[] = { 0b111 }; // list view, master pages, duplicates

// Page, name, size, format, colour, resolution, the custom column (application), status.
constexpr std::int64_t kColumnOptions[] = { 15, 12, 20, 10, 13, 18, 4, 21 };
constexpr std::int64_t kColumnWidths[] = { 40, 160, 50, 70, 55, 65, 125, 90 };
constexpr std::int64_t kListItems[] = { 5, 17 };
constexpr std::int64_t kListRowHeight[] = { 15 };
constexpr std::int64_t kGridRowHeight[] = { 145 };
constexpr std::int64_t kWindowRect[] = { 50, 100, 745, 982 }; // four thumbnails a row
constexpr std::int64_t kStopAfterLimits[] = { 1, 2, 5, 10, 20, 50, 90 };

constexpr std::uint16_t kOpenWithEntry = 70;
constexpr std::uint16_t kVolumeEntry = 258; // a name and its volume reference number

// Offsets are the record's; the settings image is bytes 24 to 10787. The eight columns' edges
// (bytes 32 to 63) are taken from the dialog each time it opens, so what the file holds there
// means nothing: the shared list keeps its columns' widths and attributes there, without a rule
// that would refuse a record written otherwise; the list's rectangle, taken the same way, holds
// the window's, and the unused word at 64 the rows' heights. The rules keep a record read from a
// file from indexing past the tables it counts or names.
constexpr PrefField kFields[] = {
    Field(I::flags, 0, T::u8, k0),
    Field(I::shortcut, 2, T::shortcut),
    Field(I::settings, 24, T::u8, kListAndFilters),
    Field(I::sortOrder, 26, T::u16, k1),
    Field(I::sortColumn, 28, T::i32, k0, InRange(0, 7)),
    Fields(I::columnWidths, 32, T::i16, 8, 0, kColumnWidths),
    Fields(I::columnOptions, 48, T::u8, 8, 0, kColumnOptions),
    Field(I::customColumn, 68, T::i32, k3, InRange(0, 9)),
    Field(I::listRowHeight, 64, T::i16, kListRowHeight),
    Field(I::gridRowHeight, 66, T::i16, kGridRowHeight),
    Fields(I::windowRect, 72, T::i16, 4, 0, kWindowRect),
    Fields(I::openWithApplications, 80, T::fileSpec, 31, kOpenWithEntry, {}, WholeStoredName(),
        I::openWithCount),
    Field(I::openWithCount, 2250, T::i16, k0, InRange(0, 30)),
    Field(I::listItem, 2252, T::i32, k5, OneOf(kListItems)),
    Field(I::volumeCount, 2256, T::i16, k0, InRange(0, 33)),
    Fields(I::volumeNames, 2258, T::str255, 33, kVolumeEntry),
    Fields(I::volumeRefNums, 2514, T::i16, 33, kVolumeEntry),
    Field(I::selectedVolumeRow, 10772, T::i32, k2, AtLeast(0)),
    Field(I::matchCount, 10776, T::i32, k0),
    Field(I::infoPanelDialog, 10780, T::i32),
    Field(I::infoPanelWindow, 10784, T::u32),
    // From here on the record's own, outside the settings image.
    Field(I::doubleClickAction, 10788, T::i32, k4),
    Field(I::stopAfterRow, 10792, T::u32, k2),
    Field(I::stopAfterLimit, 10796, T::i32, k5, OneOf(kStopAfterLimits)),
    Field(I::dimensionsUnit, 10800, T::u32, k0, InRange(0, 6)),
    Fields(I::reserved, 10804, T::u32, 9, 0, k0),
};

constexpr PrefLayout kLayout { 10840, 24, 10788, kFields, &GetOrvellaDefaultKeyInfo };

} // namespace

const PrefLayout& Orvella301PreferenceLayout()
{
    return kLayout;
}

} // namespace carbon::v301
