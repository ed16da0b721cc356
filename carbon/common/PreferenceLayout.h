#pragma once

// A binary preference record's layout as data: each field's meaning, place, type, default and
// the rule a record read from a file must keep. One code reads, defaults and checks the
// records of every version over their layouts; the settings image the main dialog works on is
// a stretch of its record, read with the same layout. Plain data and bytes: no host.

#include "carbon/common/KeyInfo.h"
#include "platform/carbon/FSSpec.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace carbon {

// What a field holds; integers are little-endian.
enum class PrefType : std::uint8_t {
    u8,
    i16,
    u16,
    i32,
    u32,
    shortcut, // a keyinforec; its default is the layout's
    str255, // a Pascal string in 256 bytes, Mac OS Roman
    fileSpec, // 70 bytes (platform/carbon/FSSpec.h)
};

std::size_t PrefTypeSize(PrefType type);

// The fields by meaning; a version's layout places those it has.
enum class PrefItem : std::uint8_t {
    flags, // bit 0: the information panel's name field may rename the file
    shortcut,
    settings, // bit 0 list view, 1 master pages, 2 duplicates, 3-7 panels open, 8 EPS reading
    openWithApplications, // one entry per application: its file specification
    openWithChosen, // the entry that opens the pictures
    openWithCount,
    listItem, // 5 list view, 17 grid view
    openWithChoice, // 0 each picture's default application, 1 the chosen one
    addStandardApplications,
    currentPanel,
    chooserApplyToAll, // the replacement chooser's check box
    relinkAction,
    linkRetainAttributes,
    linkApplyToAll,
    replacementFile,
    replacementChosen,
    destinationFolder,
    destinationChosen,
    folderOption,
    customExtension,
    columnOptions,
    columnWidths,
    sortColumn,
    sortAttribute,
    sortOrder,
    windowRect, // top, left, bottom, right
    volumeCount,
    volumeNames,
    volumeRefNums,
    volumeSpecs,
    selectedVolumeRow,
    searchApplyToAll,
    searchRootFolder,
    searchRootChosen,
    searchRetainAttributes,
    infoPanelDialog, // run-time values, meaningless when read back
    infoPanelWindow, // a 32-bit token standing for the window, never a window itself
    listRowHeight,
    listRowHeightChoice, // 0, 1, 2: rows of 18, 32 or 48 pixels
    gridRowHeight,
    doubleClickAction,
    stopAfterRow,
    stopAfterLimit,
    dimensionsUnit,
    otherMissingSearch,
    otherMissingSubfolders,
    reserved,
    customColumn, // the version 3.1 table's column of the user's choice
    matchCount, // the last search's matches, which the record does not keep
    scriptValues, // values the version 3.1 script side keeps there for itself
    unusedWord, // written with its default, read by nothing
};

// What each element of a field must keep for the record to be plausible.
struct PrefRule {
    enum class Kind : std::uint8_t {
        none,
        range, // low to high
        oneOf, // one of values
        extent, // four elements top, left, bottom, right: a width of at least low and a
                // height of at least high
        storedName, // a file specification whose name length fits its 63 bytes
    };
    Kind kind = Kind::none;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::span<const std::int64_t> values = {};
};

constexpr PrefRule InRange(std::int64_t low, std::int64_t high)
{
    return { PrefRule::Kind::range, low, high };
}
constexpr PrefRule AtLeast(std::int64_t low)
{
    return InRange(low, std::numeric_limits<std::int64_t>::max());
}
constexpr PrefRule OneOf(std::span<const std::int64_t> values)
{
    return { PrefRule::Kind::oneOf, 0, 0, values };
}
constexpr PrefRule LeastExtent(std::int64_t width, std::int64_t height)
{
    return { PrefRule::Kind::extent, width, height };
}
constexpr PrefRule WholeStoredName()
{
    return { PrefRule::Kind::storedName };
}

struct PrefField {
    PrefItem item;
    std::uint32_t offset;
    PrefType type;
    std::uint16_t count = 1; // elements
    std::uint16_t stride = 0; // bytes from one element to the next; 0: they follow each other
    // Integers: one default per element, or one for them all; none: the field has no default.
    std::span<const std::int64_t> defaults = {};
    std::optional<std::string_view> text = {}; // the default of a Pascal string
    PrefRule rule = {};
    // The rule holds for the elements this field counts (clamped to count), not for all.
    std::optional<PrefItem> countedBy = {};

    std::size_t elementOffset(std::size_t element) const;
    std::size_t end() const; // past its last element's last byte
};

// Rows of a layout's table: one element, several (stride bytes apart; 0: packed), a string.
constexpr PrefField Field(PrefItem item, std::uint32_t offset, PrefType type,
    std::span<const std::int64_t> defaults = {}, PrefRule rule = {},
    std::optional<PrefItem> countedBy = {})
{
    return { item, offset, type, 1, 0, defaults, {}, rule, countedBy };
}
constexpr PrefField Fields(PrefItem item, std::uint32_t offset, PrefType type, std::uint16_t count,
    std::uint16_t stride, std::span<const std::int64_t> defaults = {}, PrefRule rule = {},
    std::optional<PrefItem> countedBy = {})
{
    return { item, offset, type, count, stride, defaults, {}, rule, countedBy };
}
constexpr PrefField TextField(PrefItem item, std::uint32_t offset, std::string_view text)
{
    return { item, offset, PrefType::str255, 1, 0, {}, text };
}

struct PrefLayout {
    std::size_t size;
    // The settings image: record bytes imageStart to imageEnd (excluded).
    std::size_t imageStart;
    std::size_t imageEnd;
    std::span<const PrefField> fields;
    keyinforec (*defaultShortcut)() = nullptr;

    const PrefField* field(PrefItem item) const;
};

// A record's bytes, or its settings image's (which start at the layout's imageStart).
// Reading or writing a field outside the bytes, or one the layout lacks, reads 0 and writes
// nothing.
class PrefBytes {
public:
    PrefBytes(const PrefLayout& layout, std::span<std::uint8_t> bytes, std::size_t start = 0);

    std::int64_t integer(PrefItem item, std::size_t element = 0) const;
    void setInteger(PrefItem item, std::int64_t value, std::size_t element = 0);
    keyinforec shortcut() const;
    void setShortcut(const keyinforec& key);
    FSSpec fileSpec(PrefItem item, std::size_t element = 0) const;
    // A spec whose stored name is its short form would not name its item once read back: it
    // is not stored (false), and the field keeps what it held.
    bool setFileSpec(PrefItem item, const FSSpec& spec, std::size_t element = 0);
    // A str255 field's Pascal string bytes; setting keeps the first 255.
    std::string pascalText(PrefItem item) const;
    void setPascalText(PrefItem item, std::string_view bytes);
    // A Str255 field's Mac OS Roman text; false when it had to lose characters.
    QString text(PrefItem item, std::size_t element = 0) const;
    bool setText(PrefItem item, const QString& text, std::size_t element = 0);

private:
    // The element's bytes; empty when they are not all in the view.
    std::span<std::uint8_t> place(PrefItem item, std::size_t element, PrefType* type) const;

    const PrefLayout& layout_;
    std::span<std::uint8_t> bytes_;
    std::size_t start_;
};

// Writes every field's default into the record; fields without one keep their bytes.
void LoadLayoutDefaults(const PrefLayout& layout, std::span<std::uint8_t> record);

// Brings every element that breaks a range rule to the nearer end of the range, and one that
// is not one of a one-of rule's values to the field's default (its first value without one);
// for counted fields only the elements their count counts. Other rules are left to
// FirstImplausibleField.
void ClampLayoutFields(const PrefLayout& layout, std::span<std::uint8_t> record);

// The first field (in the layout's order) that breaks its rule; nothing for a plausible record.
std::optional<PrefItem> FirstImplausibleField(
    const PrefLayout& layout, std::span<const std::uint8_t> record);

} // namespace carbon
