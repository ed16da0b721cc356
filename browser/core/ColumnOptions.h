#pragma once

// The list's 14 columns and the options a column can show. One table gives, per option, the
// header title, the attribute the cells read, and the record value that sorting and
// select-same compare. Sorting reads the record by the option itself, the cells by the
// attribute.

#include "browser/core/picinfo.h"

#include <QString>

#include <array>

inline constexpr qint64 kListColumnCount = 14;

// Column options, the values of "optionsColumn1" to "optionsColumn14" (the item index of a
// column's pop-up).
namespace columnOption {
enum : qint64 {
    None = 0, // an empty column
    Separator = 1, // the pop-up's separator; a column has no title and shows Angle
    Angle = 2,
    Profile,
    Application,
    Dimensions,
    EffResolution,
    EPSColors,
    EPSFonts,
    Folder,
    Format,
    Layer,
    Name,
    Model,
    Modified,
    Page,
    Path,
    PrintStatus,
    Resolution,
    Scaling,
    Size,
    Status,
    Thumbnail = 22,
    Volume = 23,
};
} // namespace columnOption

// What a list cell shows.
namespace columnAttribute {
enum : qint64 {
    Angle = 0,
    Profile,
    Application,
    Dimensions,
    EffResolution,
    EPSColors,
    EPSFonts,
    Folder,
    Format,
    Layer,
    Name,
    Model,
    Modified,
    Page,
    Path,
    PrintStatus,
    Resolution,
    Scaling,
    Size,
    Status = 19,
    Volume = 20,
    Thumbnail = 21,
    None = 22,
};
} // namespace columnAttribute

using ListColumnOptions = std::array<qint64, kListColumnCount>;
using ListColumnWidths = std::array<qint64, kListColumnCount>;

// The attribute an option's cells show; an option outside 0..23 maps to itself, which no
// cell shows.
qint64 ColumnAttributeForOption(qint64 option);

// The header title of a column showing the option; empty for 0, 1 and unknown options.
QString ColumnTitleForOption(qint64 option);

// Which member of a sort key an option compares. Dates compare as numbers.
enum class SortMember { None, Text, Number };

// One record's value for an option: text already case-folded, so equal texts that differ
// only in letter case compare equal; numbers, and dates as milliseconds since the epoch (an
// unknown date before every known one).
struct SortKey {
    QString text;
    double number = 0;
};

SortMember SortMemberForOption(qint64 option);
// -1, 0 or 1 as a is below, equal to or above b in the member; always 0 without one.
int CompareSortKeys(const SortKey& a, const SortKey& b, SortMember member);
// The EPS counts mean something only while their lists were read: the count of custom
// colours, and of fonts and subset fonts together, taking each list only when it was read.
qint64 ReadEPSCustomColorCount(const picinfo& record);
qint64 ReadEPSFontCount(const picinfo& record);
// Options without a sort key (0, 1, unknown) give an empty key.
SortKey SortKeyForOption(const picinfo& record, qint64 option);

// "optionsColumn1" .. "optionsColumn14" and "widthColumn1" .. "widthColumn14" for columns
// 0..13.
QString OptionsColumnKey(qint64 column);
QString WidthColumnKey(qint64 column);

// "K_COLUMN_1" .. "K_COLUMN_14" for columns 0..13; an identifier that is none of
// "K_COLUMN_1" .. "K_COLUMN_13" is column 13.
QString ListColumnIdentifier(qint64 column);
qint64 ListColumnIndexFromIdentifier(const QString& identifier);

// The options and widths of the 14 columns as the preferences hold them.
ListColumnOptions CurrentColumnOptions();
ListColumnWidths CurrentColumnWidths();

// The attribute of the column's stored option; None for a column outside 0..13.
qint64 GetColumnAttributeIndex(qint64 column);
