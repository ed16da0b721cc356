/*
 * Carries the display list into the host's list or grid item and keeps the selection in step
 * between the two. In list view the host's rows hold the live selection and the records a copy,
 * moved by SaveListViewHilites and SetListViewRowHilites; in the grid the records alone hold it. A
 * rebuild empties the item and refills it, so a list selection has to be saved before and set
 * again after. Grid code turns positions into display rows through G_GRIDVIEW, which must be
 * loaded for the present width and count first.
 */
#include "carbon/common/ListViews.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CellLayout.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"

#include <QStringList>

#include <algorithm>

namespace carbon {

GridGeometry G_GRIDVIEW;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kStringList = 25200;
constexpr std::int16_t kCountBefore = 72;
constexpr std::int16_t kCountBetween = 73;
constexpr std::int16_t kCountAfter = 74;

constexpr std::int16_t kNameAttribute = 10;

// The packed cell travels with the text, so the drawer gets the kind, row and column of what it
// draws as well as the words.
void setCell(std::int16_t list, const CellData& cell, const LocalString& text)
{
    const auto bytes = PackCellData(cell);
    SetOneListCellOwnerDrawnMetalist(list, cell.row, cell.column, kMetaListOwner, bytes.data(),
        std::int32_t(bytes.size()), text);
}

void fillListRow(std::int32_t row)
{
    const DialogRecords& records = Records();
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        const auto option = std::int16_t(Setting(PrefItem::columnOptions, std::size_t(column)));
        // A column option without an attribute still gets its cell, with empty text, so each row
        // has all its columns.
        const std::optional<std::int16_t> attribute = AttributeOfColumnOption(option);
        setCell(mainItem::List, { cellKind::ListCell, row, column },
            attribute ? records.attributeText(row, *attribute) : LocalString());
    }
}

// A grid row reads as the names of its thumbnails, in their order.
void fillGridRow(std::int32_t gridRow)
{
    const DialogRecords& records = Records();
    QStringList names;
    for (std::int32_t k = 0; k < G_GRIDVIEW.thumbsPerRow; ++k) {
        const std::int32_t row = gridRow * G_GRIDVIEW.thumbsPerRow + k;
        // The last grid row may be part full: with 3 thumbnails per row and 7 records, grid row 2
        // takes row 6 and stops at 7.
        if (row >= records.displayCount())
            break;
        names << records.attributeText(row, kNameAttribute).toQString();
    }
    setCell(mainItem::Grid, { cellKind::GridRow, gridRow, 0 },
        LocalString::fromQString(names.join(QStringLiteral("    "))));
}

// A string the host cannot give reads as empty, so the count text is still put together. The text
// is taken out before the reference is released.
QString hostString(std::int16_t index)
{
    QXStringRef text = nullptr;
    if (Host<XTOp::xrmGetString>(G_ResSpecRef, kStringList, index, &text) != XT_NOERR)
        return {};
    const QString result = HostStringText(text);
    Host<XTOp::stringRelease>(text);
    return result;
}

// A failed call counts as not selected.
bool listRowSelected(std::int32_t row)
{
    std::uint8_t selected = 0;
    return Host<XTOp::xdRowSelected>(mainItem::List, row, &selected) == XT_NOERR && selected;
}

// The width comes from the stored window rectangle, not from the host, so the stored one must be
// up to date before the grid is measured.
std::int32_t windowWidth()
{
    return std::int32_t(Setting(PrefItem::windowRect, 3) - Setting(PrefItem::windowRect, 1));
}

std::int32_t gridWidth()
{
    xtrect rect {};
    Host<XTOp::xdItemRect>(mainItem::Grid, &rect);
    return rect.right - rect.left;
}

} // namespace

void LoadGridViewTableGlobals()
{
    // The spacing is handed over from the geometry being replaced; the rest is worked out anew
    // from the widths and the count.
    G_GRIDVIEW = MainForm().gridGeometry(
        gridWidth(), windowWidth(), Records().displayCount(), G_GRIDVIEW.spacing);
}

// Expects an empty item: rows are inserted from 0 upwards, so rows already there would be pushed
// down and stay. ForceRebuildOfWapList empties it first.
void FillWapList()
{
    if (InListView()) {
        for (std::int32_t row = 0; row < Records().displayCount(); ++row) {
            Host<XTOp::xdInsertRow>(mainItem::List, row);
            fillListRow(row);
        }
        return;
    }
    // Must come before the loop, which takes its row count and the thumbnails per row from the
    // geometry.
    LoadGridViewTableGlobals();
    for (std::int32_t gridRow = 0; gridRow < G_GRIDVIEW.rows; ++gridRow) {
        Host<XTOp::xdInsertRow>(mainItem::Grid, gridRow);
        fillGridRow(gridRow);
    }
}

void ForceRebuildOfWapList()
{
    // The item is looked up once, so that drawing is turned on again for the same item it was
    // turned off for. With drawing off, the emptying and the row by row filling are not shown.
    const std::int16_t item = VisibleListItem();
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(0));
    EmptyList(item);
    FillWapList();
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(1));
}

// Refills no cell. It suits a change of selection in the grid, where the texts stay and the look
// alone differs.
void ForceWapListRedraw()
{
    const std::int16_t item = VisibleListItem();
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(0));
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(1));
}

std::int32_t GetListFirstSelectionExtended()
{
    if (InListView()) {
        std::int32_t row = -1;
        Host<XTOp::xdItemValue>(mainItem::List, &row);
        return row;
    }
    return GetListNextSelectionExtended(-1);
}

// Works as an iterator: -1 starts at row 0 and each result is passed back in, until -1 comes out.
// With rows 2 and 5 selected, -1 gives 2, 2 gives 5 and 5 gives -1.
std::int32_t GetListNextSelectionExtended(std::int32_t row)
{
    const DialogRecords& records = Records();
    const bool listView = InListView();
    for (std::int32_t next = row + 1; next < records.displayCount(); ++next) {
        if (listView ? listRowSelected(next) : records.selected(next))
            return next;
    }
    return -1;
}

// Stops at the second selected row and does not count the rest.
bool IsMultipleSelection()
{
    const std::int32_t first = GetListFirstSelectionExtended();
    return first >= 0 && GetListNextSelectionExtended(first) >= 0;
}

std::int16_t GetListSelectionType()
{
    if (GetListFirstSelectionExtended() < 0)
        return 0;
    return IsMultipleSelection() ? 1 : 2;
}

std::int32_t CountSelectedRows()
{
    std::int32_t count = 0;
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row))
        ++count;
    return count;
}

RowSelectionBytes SelectedBytes()
{
    const DialogRecords& records = Records();
    RowSelectionBytes selected(std::size_t(records.displayCount()));
    for (std::int32_t row = 0; row < records.displayCount(); ++row)
        selected[std::size_t(row)] = records.selected(row) ? 1 : 0;
    return selected;
}

// Needs one byte for each display row, since the index is not checked. Bytes made before the
// display list was rebuilt no longer match its rows.
void StoreSelectedBytes(const RowSelectionBytes& selected)
{
    DialogRecords& records = Records();
    for (std::int32_t row = 0; row < records.displayCount(); ++row) {
        if (records.selected(row) != (selected[std::size_t(row)] != 0))
            records.setSelected(row, selected[std::size_t(row)] != 0);
    }
}

// A row outside the display list, such as -1, clears every record's selection. The list item is
// then told the row as given, while the grid is rebuilt to show what the records now say.
void SetListSelectionExtended(std::int32_t row)
{
    RowSelectionBytes selected(std::size_t(Records().displayCount()), 0);
    if (row >= 0 && std::size_t(row) < selected.size())
        selected[std::size_t(row)] = 1;
    StoreSelectedBytes(selected);
    if (InListView())
        Host<XTOp::xdSetItemValue>(mainItem::List, row);
    else
        ForceRebuildOfWapList();
}

// In the grid this changes the records and asks for no redraw; the caller does that.
void DeselectAllListRows()
{
    StoreSelectedBytes(RowSelectionBytes(std::size_t(Records().displayCount()), 0));
    if (InListView())
        Host<XTOp::xdSetItemValue>(mainItem::List, -1);
}

// Reads the list item whichever view is shown, so call it in list view: in the grid it would
// replace the records' selection with the hidden list's.
void SaveListViewHilites()
{
    RowSelectionBytes selected(std::size_t(Records().displayCount()), 0);
    for (std::size_t row = 0; row < selected.size(); ++row)
        selected[row] = listRowSelected(std::int32_t(row)) ? 1 : 0;
    StoreSelectedBytes(selected);
}

void SetListViewRowHilites()
{
    // The loop below turns rows on and none off, so a highlight left from before has to be cleared
    // first.
    Host<XTOp::xdSetItemValue>(mainItem::List, -1);
    const RowSelectionBytes selected = SelectedBytes();
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (selected[row])
            Host<XTOp::xdSetRowSelected>(mainItem::List, std::int32_t(row), std::uint8_t(1));
    }
}

void RevealFirstSelectedRow()
{
    const std::int32_t first = GetListFirstSelectionExtended();
    if (InListView()) {
        Host<XTOp::xdRevealRow>(mainItem::List, std::max(first, 0));
        if (first < 0)
            DeselectAllListRows();
        return;
    }
    // With 4 thumbnails per row, display row 9 lies in grid row 2. The geometry must be loaded, as
    // it supplies the divisor.
    const std::int32_t gridRow = first < 0 ? 0 : first / G_GRIDVIEW.thumbsPerRow;
    if (gridRow < G_GRIDVIEW.rows)
        Host<XTOp::xdRevealRow>(mainItem::Grid, gridRow);
    Host<XTOp::xdSetItemValue>(mainItem::Grid, -1);
}

void SetListColumnTitle(std::int16_t column, std::int16_t option)
{
    // Row -1 addresses the column's title in place of a cell.
    xd_clst_setrowcoltext(mainItem::List, -1, column,
        LocalString::fromQString(QString::fromLatin1(ColumnOptionTitle(option))));
}

void HandleClickOnGridViewList(std::int32_t gridRow, std::int32_t x, ClickModifiers modifiers)
{
    const std::optional<std::int32_t> column = MainForm().gridColumnAt(G_GRIDVIEW, x);
    if (!column)
        return;
    const std::int32_t row = gridRow * G_GRIDVIEW.thumbsPerRow + *column;
    // The empty places after the last thumbnail can be hit too: with 3 per row and 7 records,
    // column 1 of grid row 2 gives row 7, which is no record.
    if (gridRow < 0 || row >= Records().displayCount())
        return;
    RowSelectionBytes selected = SelectedBytes();
    ApplyGridClick(selected, row, modifiers);
    StoreSelectedBytes(selected);
    ForceWapListRedraw();
}

QString PictureCountText(const QString& before, std::int32_t shown, const QString& between,
    std::int32_t selected, const QString& after)
{
    return before + QString::number(shown) + between + QString::number(selected) + after;
}

void SetPictureCountAndSelectedTextField()
{
    SetStaticControlText(mainItem::CountText,
        PictureCountText(hostString(kCountBefore), Records().displayCount(),
            hostString(kCountBetween), CountSelectedRows(), hostString(kCountAfter)));
}

// Also does the first fill when the dialog is shown. The stored sort order is read here and not
// changed.
void HandleClickOnColumnHeader(std::int16_t headerItem)
{
    const bool listView = InListView();
    // Must come before the display list is rebuilt and sorted: the host knows its rows by number,
    // and afterwards the same number may stand for another record.
    if (listView)
        SaveListViewHilites();
    Records().buildDisplayList(SettingsBit(kShowMasterPagesBit), SettingsBit(kShowDuplicatesBit));
    const std::int16_t column = SortColumnOfHeaderItem(headerItem);
    const auto option = std::int16_t(Setting(PrefItem::columnOptions, std::size_t(column)));
    // Both the column and its attribute are stored, the column for the header and the attribute
    // for the sort itself.
    SetSetting(PrefItem::sortColumn, column);
    SetSetting(PrefItem::sortAttribute, option);
    Records().sortDisplayList(option, Setting(PrefItem::sortOrder));
    ForceRebuildOfWapList();
    // The grid shows the selection out of the records, so there is no host selection to set again.
    if (!listView)
        return;
    SetListViewRowHilites();
    if (const std::int32_t first = GetListFirstSelectionExtended(); first >= 0)
        Host<XTOp::xdRevealRow>(mainItem::List, first);
}

} // namespace carbon
