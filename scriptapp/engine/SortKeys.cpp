/*
 * Turns display rows into sort keys and orders the rows by them. keyOf picks either a number or
 * the attribute whose text is compared; GetSortString hands that out for one row, and sortKeyOf
 * wraps it for the sort. sortedOrder returns positions, which SortPictureList uses to reorder the
 * display list and BuildSortedDisplayPictureList uses to fill it from the full list. Column,
 * option and direction come from G_CURDLGSETTINGS, so they must be set before a sort and stay
 * unchanged during it.
 */
#include "scriptapp/engine/SortKeys.h"

#include "carbon/common/ListSorting.h"
#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineSlices.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/NumberFormat.h"
#include "scriptapp/engine/PictureLists.h"

#include <algorithm>
#include <vector>

namespace scriptapp {
namespace {

// Puts master pages ahead of ordinary ones in ascending order: master page 2 gets 2 - 1000 = -998,
// ordinary page 1 gets 1.
constexpr SInt32 kMasterPageKeyOffset = 1000;

// The custom options whose key is a number.
enum : SInt32 {
    kOptionDimensions = 0,
    kOptionModified = 1,
    kOptionEPSFonts = 4,
    kOptionEPSColors = 5,
    kOptionEffectiveResolution = 6,
    kOptionScaling = 7,
    kOptionAngle = 8,
};

// Either number counts, when isNumber is set, or textAttribute does; a default Key has neither.
struct Key {
    bool isNumber = false;
    SInt32 number = 0;
    SInt16 textAttribute = -1; // the attribute whose text is the key; -1 for none
};

// A cell's value as a key, or its state - 100 when it has one.
Key stateOrValue(const AttributeCell& cell, double value)
{
    return { true, cell.state != kAttributeValid ? cell.state - 100 : WholePart(value) };
}

UInt32 secondsOf1980()
{
    const DateTimeRec date { 1980, 1, 1, 0, 0, 0, 0 };
    UInt32 seconds = 0;
    DateToSeconds(&date, &seconds);
    return seconds;
}

Key customKey(const picinfo& record, SInt32 option)
{
    const auto& cells = record.cells;
    switch (option) {
    case kOptionDimensions: {
        const AttributeCell& cell = cells[kCellDimensions];
        return stateOrValue(cell, cell.value * cell.secondValue);
    }
    case kOptionModified:
        // The cast wraps dates from 1972 on to negative numbers, 3000000000 to -1294967296, yet
        // they still ascend among themselves. An unknown date gets the key of the start of 1980.
        return { true,
            SInt32(cells[kCellModified].state != kAttributeValid ? secondsOf1980()
                                                                 : record.modificationSeconds) };
    case kOptionEPSFonts:
        return stateOrValue(cells[kCellEPSFonts], cells[kCellEPSFonts].value);
    case kOptionEPSColors:
        return stateOrValue(cells[kCellEPSColors], cells[kCellEPSColors].value);
    case kOptionEffectiveResolution:
        return stateOrValue(cells[kCellEffectiveResolution], cells[kCellEffectiveResolution].value);
    case kOptionScaling:
        // Scaling and angle ignore the cell's state, unlike the cases above.
        return { true, WholePart(cells[kCellScaling].value * cells[kCellScaling].secondValue) };
    case kOptionAngle:
        return { true, WholePart(cells[kCellAngle].value) };
    default:
        // Any other option compares a text, print status for option 2 among them. The check guards
        // the array index.
        return { false, 0,
            IsCustomColumnOption(option) ? kCustomColumnOptions[std::size_t(option)].attribute
                                         : SInt16(-1) };
    }
}

Key keyOf(const picinfo& record, SInt32 column, SInt32 customOption)
{
    const auto& cells = record.cells;
    switch (column) {
    case 0: {
        // The page is cut to 16 bits, so 70000 becomes 70000 - 65536 = 4464.
        const SInt32 page = SInt16(WholePart(cells[kCellPage].value));
        return { true, record.masterPage == 1 ? page - kMasterPageKeyOffset : page };
    }
    case 1:
        return { false, 0, kAttributeName };
    case 2:
        return stateOrValue(cells[kCellSize], cells[kCellSize].value);
    case 3:
        return { false, 0, kAttributeFormat };
    case 4:
        return { false, 0, kAttributeColorSpace };
    case 5:
        return stateOrValue(cells[kCellResolution], cells[kCellResolution].value);
    case kCustomColumn:
        return customKey(record, customOption);
    case 7:
        return { false, 0, kAttributeStatus };
    default:
        return {};
    }
}

} // namespace

namespace {

constexpr std::size_t kKeysPerSlice = 1024;

carbon::ListSortKey sortKeyOf(const picinfo& record)
{
    const Key key
        = keyOf(record, G_CURDLGSETTINGS.sortColumn(), G_CURDLGSETTINGS.customColumnOption());
    if (key.isNumber)
        return carbon::ListSortKey::number(key.number);
    Str255 text;
    // Without a text attribute nothing else writes the buffer, so it has to start out empty.
    SetPascalBytes(text, {});
    if (key.textAttribute >= 0)
        GetPictureAttributeString(key.textAttribute, record, text);
    return carbon::ListSortKey::text(text);
}

// The rows' order by their records' keys: order[p] is the row that comes p-th.
template <typename RecordAt> std::vector<std::size_t> sortedOrder(SInt32 rows, RecordAt recordAt)
{
    // A text's key is costly to make, and each row's is its own: made on several threads.
    std::vector<carbon::ListSortKey> keys(std::size_t(std::max(rows, 0)));
    // keys has its full size before the threads start and each row writes only its own element, so
    // no lock is needed; recordAt must allow calls from several threads at once.
    RunInSlices(keys.size(), kKeysPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t row = begin; row < end; ++row)
            keys[row] = sortKeyOf(recordAt(SInt32(row)));
    });
    return carbon::SortedRowOrder(keys, G_CURDLGSETTINGS.sortOrder() == kSortAscending);
}

} // namespace

void GetSortString(SInt32 row, StringPtr text, SInt32& number, bool& isNumber)
{
    CompleteFullListRows();
    // Cleared ahead of the range check, so a row outside the list also reports no number and
    // leaves text and number alone.
    isNumber = false;
    if (row < 0 || row >= DisplayListRowCount())
        return;
    const picinfo& record = G_DISPLAYPICLIST.record(row);
    const Key key
        = keyOf(record, G_CURDLGSETTINGS.sortColumn(), G_CURDLGSETTINGS.customColumnOption());
    isNumber = key.isNumber;
    if (key.isNumber)
        number = key.number;
    else if (key.textAttribute >= 0)
        GetPictureAttributeString(key.textAttribute, record, text);
}

void SortPictureList()
{
    CompleteFullListRows();
    const SInt32 rows = DisplayListRowCount();
    if (rows < 2)
        return;
    std::vector<std::size_t> order = sortedOrder(
        rows, [](SInt32 row) -> const picinfo& { return G_DISPLAYPICLIST.record(row); });
    G_DISPLAYPICLIST.reorder(order, rows);
}

bool SortKeysReadTheFiles(SInt32 column)
{
    // The size's state tells an unreachable file, and the custom column shows its facts.
    return column == 2 || column == kCustomColumn;
}

void BuildSortedDisplayPictureList()
{
    if (SortKeysReadTheFiles(G_CURDLGSETTINGS.sortColumn()))
        CompleteFullListRows();
    std::vector<SInt32> rows = DisplayedFullListRowsBeforeTheFiles();
    const std::vector<std::size_t> order = sortedOrder(SInt32(rows.size()),
        [&](SInt32 at) -> const picinfo& { return G_FULLPICLIST.record(rows[std::size_t(at)]); });
    std::vector<SInt32> sorted;
    sorted.reserve(rows.size());
    // order holds positions within rows, not full-list rows: rows { 4, 7, 9 } with order { 2, 0, 1
    // } gives { 9, 4, 7 }.
    for (const std::size_t at : order)
        sorted.push_back(rows[at]);
    // Needed even when the sort did not wait for the files, so that the list is stored from
    // completed records.
    CompleteFullListRows();
    StoreDisplayPictureList(sorted);
}

} // namespace scriptapp
