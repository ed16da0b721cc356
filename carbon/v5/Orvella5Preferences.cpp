/*
 * Describes a fixed binary record field by field and derives the schema of a separate keyed
 * dictionary, each with its own defaults. The record's table is built at compile time and pairs an
 * offset and type with a default and, where needed, a rule for accepted values. The schema is
 * built on first use from the application's, by removing keys and then replacing defaults. A
 * default changed in one store does not change in the other.
 */
#include "carbon/v5/Orvella5Preferences.h"

#include "carbon/common/KeyboardShortcut.h"

namespace carbon::v5 {

namespace {

using T = PrefType;
using I = PrefItem;

// Single defaults.
constexpr std::int64_t k0[] = { 0 };
constexpr std::int64_t k1[] = { 1 };
constexpr std::int64_t k2[] = { 2 };
constexpr std::int64_t k4[] = { 4 };
constexpr std::int64_t k5[] = { 5 };
constexpr std::int64_t k15[] = { 15 };
constexpr std::int64_t k20[] = { 20 };
constexpr std::int64_t k32[] = { 32 };
constexpr std::int64_t k240[] = { 240 };
constexpr std::int64_t kListAndFilters[] = { 0b111 }; // list view, master pages, duplicates

// The first entry, 15, is also the default of sortAttribute, while sortColumn defaults to 0, so
// the default sort column and attribute agree. A new first column needs a new sortAttribute
// default too.
constexpr std::int64_t kColumnOptions[] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
// The record's own widths, not the dictionary's.
constexpr std::int64_t kColumnWidths[]
    = { 40, 44, 160, 50, 70, 55, 65, 125, 90, 70, 70, 80, 70, 100 };
// The extents are 770 - 50 = 720 and 1100 - 100 = 1000, one above the 719 and 999 passed to
// LeastExtent and equal to the dictionary's windowHeight and windowWidth.
constexpr std::int64_t kWindowRect[] = { 50, 100, 770, 1100 };

constexpr std::int64_t kListItems[] = { 5, 17 };
// stopAfterRow counts into this list from 0, hence its range of 0 to 6. The two defaults must
// agree: row 4 is the limit 20.
constexpr std::int64_t kStopAfterLimits[] = { 1, 2, 5, 10, 20, 50, 90 };

// The distance between entries: the first file is at 26 with its chosen byte at 96, the second at
// 98 with its byte at 168.
constexpr std::uint16_t kOpenWithEntry = 72;
// A volume is a 256-byte name, a 2-byte number and a 70-byte file specification, 328 in all. From
// 4240, 33 of them end at 15064, exactly where selectedVolumeRow starts, so neither number can
// change alone.
constexpr std::uint16_t kVolumeEntry = 328;

// Offsets are the record's; the settings image is bytes 24 to 15159.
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
    Field(I::currentPanel, 3716, T::u32, k0, InRange(0, 4)),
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
    Field(I::sortOrder, 4228, T::i16, k1),
    Fields(I::windowRect, 4230, T::i16, 4, 0, kWindowRect, LeastExtent(999, 719)),
    Field(I::volumeCount, 4238, T::i16, k0, InRange(0, 33)),
    Fields(I::volumeNames, 4240, T::str255, 33, kVolumeEntry),
    Fields(I::volumeRefNums, 4496, T::i16, 33, kVolumeEntry),
    Fields(
        I::volumeSpecs, 4498, T::fileSpec, 33, kVolumeEntry, {}, WholeStoredName(), I::volumeCount),
    Field(I::selectedVolumeRow, 15064, T::i32, k2, AtLeast(0)),
    Field(I::searchApplyToAll, 15068, T::u8, k1),
    Field(I::searchRootFolder, 15070, T::fileSpec, {}, WholeStoredName(), I::searchRootChosen),
    Field(I::searchRootChosen, 15140, T::u8, k0),
    Field(I::searchRetainAttributes, 15141, T::u8, k1),
    Field(I::infoPanelDialog, 15144, T::i32),
    Field(I::infoPanelWindow, 15148, T::u32),
    Field(I::listRowHeight, 15152, T::i32, k32, InRange(18, 96)),
    Field(I::gridRowHeight, 15156, T::i32, k240, InRange(120, 800)),
    // From here on the record's own, outside the settings image.
    Field(I::doubleClickAction, 15160, T::i32, k2),
    Field(I::stopAfterRow, 15164, T::u32, k4, InRange(0, 6)),
    Field(I::stopAfterLimit, 15168, T::i32, k20, OneOf(kStopAfterLimits)),
    Field(I::dimensionsUnit, 15172, T::u32, k0, InRange(0, 6)),
    Field(I::otherMissingSearch, 15176, T::i32, k1),
    Field(I::otherMissingSubfolders, 15180, T::u8, k1),
    Fields(I::reserved, 15184, T::u32, 9, 0, k0),
};

// The size, then the settings image's first byte and the byte after its last. The nine reserved
// values from 15184 take 36 bytes and end at 15220, so a field added past them needs a larger
// size.
constexpr PrefLayout kLayout { 15220, 24, 15160, kFields, &GetOrvellaDefaultKeyInfo };

// Where version 5's defaults differ from the application's.
QVariantMap version5Defaults()
{
    // The casts and decimal points fix the stored types as 64-bit integers and doubles; a bare 2
    // would become an int. Values may differ from the record's: searching subfolders is off here
    // but on there.
    QVariantMap defaults {
        { "readAdditionalTIFFInfo", false },
        { "readAdditionalEPSInfo", false },
        { "doubleClickAction", qint64(2) },
        { "dimensionsUnits", qint64(0) },
        { "renameNewNameType2", qint64(15) },
        { "renameNewNameType3", qint64(13) },
        { "renameNewNameType4", qint64(9) },
        { "otherMissingImagesSearchSubfolders", false },
        { "windowWidth", 1000.0 },
        { "windowHeight", 720.0 },
    };
    constexpr qint64 kDictionaryWidths[14]
        = { 60, 36, 160, 60, 75, 55, 70, 125, 90, 70, 70, 80, 70, 100 };
    // Keys count from 1 and the array from 0, so widthColumn3 gets the third width, 160.
    for (int n = 1; n <= 14; ++n)
        defaults.insert(QStringLiteral("widthColumn%1").arg(n), kDictionaryWidths[n - 1]);
    return defaults;
}

} // namespace

const PrefLayout& Orvella5PreferenceLayout()
{
    return kLayout;
}

const PreferenceSchema& Orvella5PreferenceSchema()
{
    // Built on the first call and kept, so the reference stays valid. Adding or removing a key
    // changes the entry count that a stored dictionary must match, so dictionaries saved with the
    // former count are no longer taken.
    static const PreferenceSchema schema
        = PreferenceSchema::application()
              .withoutKeys(applicationOnlyPreferenceKeys())
              .withDefaults(version5Defaults())
              .withStoredDictionaryRule(StoredDictionaryRule::SameEntryCountOnly);
    return schema;
}

} // namespace carbon::v5
