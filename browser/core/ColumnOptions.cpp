/*
 * Answers everything the list needs to know about a column option from one table indexed by the
 * option's value. The lookups by option go through rowForOption, which turns an unknown option
 * into a null row, and each caller then supplies its own fallback. Sorting takes two steps:
 * SortKeyForOption extracts a key from each record, then CompareSortKeys compares two keys in the
 * member that SortMemberForOption names for the same option. The column functions build preference
 * keys and identifiers numbered from 1 out of columns numbered from 0, and read the preferences
 * afresh at each call.
 */
#include "browser/core/ColumnOptions.h"

#include "browser/prefs/Globals.h"

#include <limits>

namespace {

// Folding here, once per key, lets CompareSortKeys use a plain comparison of the texts.
SortKey textKey(const QString& text)
{
    return { text.toCaseFolded(), 0 };
}

// The text stays empty, so such a key means something only when compared by SortMember::Number.
SortKey numberKey(double number)
{
    return { {}, number };
}

// A record's pixel size means something only while it is known; unknown sizes have no area.
double pixelArea(const picinfo& r)
{
    // The product is formed in double, so large sides cannot overflow an integer, then rounded to
    // float. Areas closer than a float can tell apart therefore tie: 25,000,001 becomes
    // 25,000,000.
    return r.pixelSizeKnown ? double(float(double(r.pixelWidth) * double(r.pixelHeight))) : 0.0;
}

// Dates before 1970 give negative numbers, so 0 could not stand for an unknown date; minus
// infinity lies below them all.
double dateNumber(const QDateTime& date)
{
    return date.isValid() ? double(date.toMSecsSinceEpoch())
                          : -std::numeric_limits<double>::infinity();
}

// The member must name the field that the key function fills. A row with a numeric key but
// SortMember::Text would compare empty texts, and all its records would tie.
struct OptionRow {
    const char* title;
    qint64 attribute;
    SortMember member;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    SortKey (*key)(const picinfo&);
};

// Fills the key of rows that do not sort, so that SortKeyForOption can call any row's key without
// a null check.
SortKey noKey(const picinfo&)
{
    return {};
}

// A row's position is its option value, so the order must match columnOption: a row put in the
// middle would change the meaning of every stored option after it. The attributes are numbered
// differently, which is why each row spells its own out: Volume is option 23 but attribute 20.
// Thumbnail has no value of its own to compare and sorts by name.
const OptionRow kOptionRows[] = {
    { "", columnAttribute::None, SortMember::None, noKey },
    { "", columnAttribute::Angle, SortMember::None, noKey },
    { "Angle", columnAttribute::Angle, SortMember::Number,
        [](const picinfo& r) { return numberKey(r.angle); } },
    { "Profile", columnAttribute::Profile, SortMember::Text,
        [](const picinfo& r) { return textKey(r.colorProfile); } },
    { "Application", columnAttribute::Application, SortMember::Text,
        [](const picinfo& r) { return textKey(r.details->defaultAppName); } },
    { "Dimensions", columnAttribute::Dimensions, SortMember::Number,
        [](const picinfo& r) { return numberKey(pixelArea(r)); } },
    { "Eff Resolution", columnAttribute::EffResolution, SortMember::Number,
        [](const picinfo& r) { return numberKey(r.effectiveResolution); } },
    { "EPS Colors", columnAttribute::EPSColors, SortMember::Number,
        [](const picinfo& r) { return numberKey(double(ReadEPSCustomColorCount(r))); } },
    { "EPS Fonts", columnAttribute::EPSFonts, SortMember::Number,
        [](const picinfo& r) { return numberKey(double(ReadEPSFontCount(r))); } },
    { "Folder", columnAttribute::Folder, SortMember::Text,
        [](const picinfo& r) { return textKey(r.folder); } },
    { "Format", columnAttribute::Format, SortMember::Text,
        [](const picinfo& r) { return textKey(r.format); } },
    { "Layer", columnAttribute::Layer, SortMember::Text,
        [](const picinfo& r) { return textKey(r.layer); } },
    { "Name", columnAttribute::Name, SortMember::Text,
        [](const picinfo& r) { return textKey(r.name); } },
    { "Model", columnAttribute::Model, SortMember::Text,
        [](const picinfo& r) { return textKey(r.colorSpace); } },
    { "Modified", columnAttribute::Modified, SortMember::Number,
        [](const picinfo& r) { return numberKey(dateNumber(r.modificationDate)); } },
    { "Page", columnAttribute::Page, SortMember::Number,
        [](const picinfo& r) { return numberKey(double(r.pageNumber)); } },
    { "Path", columnAttribute::Path, SortMember::Text,
        [](const picinfo& r) { return textKey(r.hfsPath); } },
    { "Print Status", columnAttribute::PrintStatus, SortMember::Text,
        [](const picinfo& r) { return textKey(r.printStatusText); } },
    { "Resolution", columnAttribute::Resolution, SortMember::Number,
        [](const picinfo& r) { return numberKey(r.resolution); } },
    { "Scaling", columnAttribute::Scaling, SortMember::Number,
        [](const picinfo& r) { return numberKey(double(r.scaleX * r.scaleY)); } },
    { "Size", columnAttribute::Size, SortMember::Number,
        [](const picinfo& r) { return numberKey(double(r.fileSize)); } },
    { "Status", columnAttribute::Status, SortMember::Text,
        [](const picinfo& r) { return textKey(r.statusText); } },
    { "Thumbnail", columnAttribute::Thumbnail, SortMember::Text,
        [](const picinfo& r) { return textKey(r.name); } },
    { "Volume", columnAttribute::Volume, SortMember::Text,
        [](const picinfo& r) { return textKey(r.volume); } },
};

constexpr qint64 kOptionCount = qint64(std::size(kOptionRows));

// The pointer is into the static table, so it stays valid; null means an option outside the table.
const OptionRow* rowForOption(qint64 option)
{
    return option >= 0 && option < kOptionCount ? &kOptionRows[option] : nullptr;
}

bool isListColumn(qint64 column)
{
    return column >= 0 && column < kListColumnCount;
}

const QString kColumnIdentifierPrefix = QStringLiteral("K_COLUMN_");

// Shared by options and widths, which differ only in the function that names a column's
// preference. The array type must have at least kListColumnCount elements.
template <typename Array> Array currentColumnValues(QString (*keyForColumn)(qint64))
{
    Array values {};
    for (qint64 column = 0; column < kListColumnCount; ++column)
        values[std::size_t(column)] = Globals::preferenceValue(keyForColumn(column)).toLongLong();
    return values;
}

// Needs only operator<, and brings any ordering to exactly -1, 0 or 1.
template <typename T> int threeWay(const T& a, const T& b)
{
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

} // namespace

qint64 ColumnAttributeForOption(qint64 option)
{
    const OptionRow* row = rowForOption(option);
    return row ? row->attribute : option;
}

QString ColumnTitleForOption(qint64 option)
{
    const OptionRow* row = rowForOption(option);
    return row ? QString::fromLatin1(row->title) : QString();
}

SortMember SortMemberForOption(qint64 option)
{
    const OptionRow* row = rowForOption(option);
    return row ? row->member : SortMember::None;
}

// Both keys must come from the same option, and the member from that option too; nothing in a key
// tells which field was filled.
int CompareSortKeys(const SortKey& a, const SortKey& b, SortMember member)
{
    switch (member) {
    case SortMember::Text:
        // QString::compare promises only a sign, so its result is itself compared with 0 to give
        // -1, 0 or 1.
        return threeWay(QString::compare(a.text, b.text), 0);
    case SortMember::Number:
        return threeWay(a.number, b.number);
    case SortMember::None:
        break;
    }
    return 0;
}

qint64 ReadEPSCustomColorCount(const picinfo& record)
{
    return record.details->epsCustomColorsRead ? record.details->epsCustomColorCount : 0;
}

qint64 ReadEPSFontCount(const picinfo& record)
{
    // The parentheses matter, because + binds tighter than ?:. With 3 fonts read and the subset
    // list unread, the sum is 3 + 0.
    return (record.details->epsFontsRead ? record.details->epsFontCount : 0)
        + (record.details->epsSubsetFontsRead ? record.details->epsSubsetFontCount : 0);
}

SortKey SortKeyForOption(const picinfo& record, qint64 option)
{
    const OptionRow* row = rowForOption(option);
    return row ? row->key(record) : SortKey();
}

// The column is not checked: 0 gives "optionsColumn1", but 14 would give "optionsColumn15", a key
// no column uses.
QString OptionsColumnKey(qint64 column)
{
    return QStringLiteral("optionsColumn%1").arg(column + 1);
}

QString WidthColumnKey(qint64 column)
{
    return QStringLiteral("widthColumn%1").arg(column + 1);
}

QString ListColumnIdentifier(qint64 column)
{
    return kColumnIdentifierPrefix + QString::number(column + 1);
}

// Whole identifiers are compared, so "K_COLUMN_1" is not mistaken for the start of "K_COLUMN_10".
// The last column needs no comparison, being the fallback as well.
qint64 ListColumnIndexFromIdentifier(const QString& identifier)
{
    for (qint64 column = 0; column < kListColumnCount - 1; ++column) {
        if (identifier == ListColumnIdentifier(column))
            return column;
    }
    return kListColumnCount - 1;
}

ListColumnOptions CurrentColumnOptions()
{
    return currentColumnValues<ListColumnOptions>(OptionsColumnKey);
}

ListColumnWidths CurrentColumnWidths()
{
    return currentColumnValues<ListColumnWidths>(WidthColumnKey);
}

qint64 GetColumnAttributeIndex(qint64 column)
{
    // The range is checked before a key is built, so that no preference is looked up for a column
    // that does not exist.
    if (!isListColumn(column))
        return columnAttribute::None;
    return ColumnAttributeForOption(
        Globals::preferenceValue(OptionsColumnKey(column)).toLongLong());
}
