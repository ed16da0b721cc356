#pragma once

// The version 3.1 picture record: one per placed graphic, held by value in the picture lists
// and copied whole. Three records share the layout and use it differently: list records, the
// staging record the script side writes into value by value, and the hand-over record the
// engine puts the picture of a trigger into. Field widths are those the records were stored
// with: 25 attribute cells of two values, a Pascal text and a state; 1000-byte paths.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace scriptapp {

inline constexpr int kAttributeCellCount = 25;
inline constexpr std::size_t kPathFieldSize = 1000; // NUL-terminated, the terminator included

// Attribute states: what a cell's text shows when its value cannot be shown.
enum : SInt16 {
    kAttributeValid = 0,
    kAttributeNotApplicable = 1,
    kAttributeUnknown = 2,
    kAttributeError = 3, // not yet read, or unreadable
};

// The cells of a record.
enum : int {
    kCellPage = 0,
    kCellName = 1,
    kCellSize = 2,
    kCellFormat = 3,
    kCellColorSpace = 4,
    kCellResolution = 5,
    kCellEffectiveResolution = 6,
    kCellApplication = 7,
    kCellModified = 8,
    kCellDimensions = 9,
    kCellAngle = 10,
    kCellScaling = 11,
    kCellPrint = 12,
    kCellEPSFonts = 13,
    kCellEPSColors = 14,
    kCellColorProfile = 15,
    kCellStatus = 17,
    kCellLinksAFile = 18,
    kCellPath = 19,
    kCellFinderComment = 20,
    kCellCameraModel = 21,
    kCellFocalLength = 22,
    kCellISOSpeed = 23,
    kCellExposure = 24,
};

// Link status codes, kept as the status cell's value.
enum : SInt32 {
    kStatusOK = 0,
    kStatusMissing = 1,
    kStatusModified = 2,
    kStatusEmbedded = 3,
    kStatusNoDiskFile = 4,
};

struct AttributeCell {
    float value;
    float secondValue;
    Str255 text;
    SInt16 state;
};

// A file specification as the record holds it: volume, parent folder id, name.
struct RecordFileSpec {
    SInt16 vRefNum;
    SInt32 parID;
    Str63 name;
};

// The link date's fields, in the order the script side writes them.
enum : int {
    kLinkYear = 0,
    kLinkMonth,
    kLinkDay,
    kLinkHour,
    kLinkMinute,
    kLinkSecond,
    kLinkDayOfWeek,
    kLinkDateFieldCount,
};

struct picinfo {
    UInt8 masterPage;
    SInt32 pageNumber; // staging record only
    SInt32 firstKeyID; // every lookup in the lists matches it
    SInt32 secondKeyID;
    std::array<SInt16, kLinkDateFieldCount> linkDate; // staging record only
    UInt32 modificationSeconds; // the link date in seconds since 1904, local time
    SInt32 fileSize; // staging record only
    UInt8 refreshMark;
    UInt8 selected;
    UInt8 eps;
    UInt8 nonPrinting; // staging record only
    char posixPath[kPathFieldSize];
    char newPath[kPathFieldSize]; // hand-over record only: the HFS path of a relink target
    Str255 hfsPath;
    float horizontalScale; // these five: staging record only
    float verticalScale;
    float angle;
    float resolution;
    float effectiveResolution;
    std::array<AttributeCell, kAttributeCellCount> cells;
    Str255 reservedText;
    UInt32 fileModificationDate; // seconds since 1904, 0 when unknown
    std::array<UInt8, 8> reservedBytes;
    std::array<SInt16, 4> reservedWords;
    RecordFileSpec fileSpec;
    RecordFileSpec applicationSpec;
};

// Records are copied whole and lists are zero-filled blocks of them.
static_assert(std::is_trivially_copyable_v<picinfo>);

} // namespace scriptapp
