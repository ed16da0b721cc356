/*
 * Runs the rename dialog: RenameWindow receives the host's dialog messages and passes them to the
 * helpers above it. Opening builds a preview from a copy of the full picture list and fills the
 * table; the Rename button asks for confirmation, runs the batch and redraws each row as it
 * finishes. The preview lives in a global from opening to closing, and the table helpers
 * dereference it unchecked, so they may run only in between. Once the batch is over, the main
 * dialog's list is refreshed and sorted again.
 */
#include "carbon/v5/RenameWindow.h"

#include "browser/core/RunCancel.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/DisplayListSort.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/RenameSettings.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/RenameHostForm.h"
#include "carbon/v5/RenamePreview.h"
#include "carbon/v5/SortKeys.h"
#include "carbon/v5/StatusRecheck.h"

#include <QFileInfo>

#include <optional>

namespace carbon::v5 {

// Set by XDM_DIALOGID and cleared on closing, together with the window pointer below, so zero
// means that the window is not open.
std::int32_t G_RENAMELISTDIALOGID = 0;
XTWindowRef G_RENAMELISTWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kRenameWindowDialog = 25215;
constexpr std::int16_t kConfirmationAlert = 25215;
constexpr std::int16_t kColumnCount = 4;
constexpr std::int16_t kStatusColumnWidth = 1200;
constexpr std::int16_t kRowHeight = 20;
constexpr std::int16_t kCellInset = 4;

namespace item {
enum : std::int16_t {
    Done = 1,
    Rename = 2,
    Arrows = 3,
    Preview = 4,
    DocumentOrder = 9,
    ListOrder = 10,
};
} // namespace item

std::optional<RenamePreview> G_RENAMEPREVIEW; // from the open message to the close message
std::int32_t G_CHASINGARROWINDEX = 0;

void setDoneButtonTitle(const char* title)
{
    xd_btn_settext(item::Done, LocalString::fromQString(QString::fromUtf8(title)));
}

void showRenamingInProgressSpinningControl()
{
    Enable1Control(item::Arrows);
    // The remainder picks one of the four characters, so the index may keep growing: 0 gives the
    // bar, 1 the slash, 5 the slash again. The item is drawn at once because the batch holds the
    // main thread while it runs.
    SetStaticControlText(item::Arrows, QString(QChar(u"|/-\\"[G_CHASINGARROWINDEX % 4])));
    ++G_CHASINGARROWINDEX;
    Host<XTOp::xdDrawItem>(item::Arrows);
}

void hideRenamingInProgressSpinningControl()
{
    SetStaticControlText(item::Arrows, QString());
    Hide1Control(item::Arrows);
}

void setRow(std::int32_t row)
{
    for (std::int16_t column = 0; column < kColumnCount; ++column) {
        const QString text = RenamePreviewCell(*G_RENAMEPREVIEW, row, column);
        // Only a null string becomes a dash, for instance the old name of a picture without a disk
        // file. An empty string that is not null stays blank.
        xd_clst_setrowcoltext(item::Preview, row, column,
            LocalString::fromQString(text.isNull() ? QStringLiteral("-") : text));
    }
    // Has to be repeated whenever the row is set, since the status can change during the batch.
    Host<XTOp::xdSetRowEnabled>(
        item::Preview, row, std::uint8_t(IsRenamePreviewRowEnabled(*G_RENAMEPREVIEW, row)));
}

void renameTableReloadData()
{
    // Drawing is off while the list is emptied and filled, so the table is painted once at the end
    // and not for each row. It must be switched on again before the draw call.
    Host<XTOp::xdSetDrawing>(item::Preview, std::uint8_t(0));
    EmptyList(item::Preview);
    const std::int32_t rows = std::int32_t(G_RENAMEPREVIEW->list.rows.size());
    for (std::int32_t row = 0; row < rows; ++row) {
        // The row must exist before setRow writes its cells.
        Host<XTOp::xdInsertRow>(item::Preview, row);
        setRow(row);
    }
    Host<XTOp::xdSetDrawing>(item::Preview, std::uint8_t(1));
    Host<XTOp::xdDrawItem>(item::Preview);
}

// The full list, sorted as the main list when the sorting type asks for it and the main list
// is sorted.
std::vector<picinfo> sourceRecords()
{
    // Works on a copy, since sorting the full list itself would change the order that other code
    // sees.
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    PictureList<picinfo> source;
    source.allocate(std::size_t(full.count()));
    for (std::int32_t row = 0; row < full.count(); ++row)
        source.append(full[row]);
    const std::int64_t attribute = Setting(PrefItem::sortAttribute);
    const std::int64_t order = Setting(PrefItem::sortOrder);
    // All the conditions must hold. With sorting type 1 but a sort order of 0, or no sort
    // attribute, the records stay in the full list's order.
    if (GetRenameIntGlobal(kRenameSortingType) == 1 && attribute != 0 && (order == 1 || order == 2))
        SortPictureList(source, order, [attribute](const picinfo& record) {
            return GetSortKey(record, std::int16_t(attribute));
        });
    std::vector<picinfo> records;
    records.reserve(std::size_t(source.count()));
    // The records are moved out, as the local list is dropped on return.
    for (std::int32_t row = 0; row < source.count(); ++row)
        records.push_back(std::move(source[row]));
    return records;
}

void forceBuildRenamePictureList()
{
    // QFileInfo::exists follows links and answers false for one whose target is gone. The second
    // test makes such a link count too, because its name is still taken in the folder.
    G_RENAMEPREVIEW = BuildRenamePreview(sourceRecords(), CarbonNewNameSettings(),
        [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); });
    renameTableReloadData();
    // Decided anew on each rebuild, so the button follows the rows of the current preview.
    if (HasRowsToRename(*G_RENAMEPREVIEW))
        Enable1Control(item::Rename);
    else
        Disable1Control(item::Rename);
}

bool confirmed()
{
    // Starts at 0 so that an alert that could not be shown counts as a refusal; only button 1
    // confirms.
    std::int16_t pressed = 0;
    Host<XTOp::xdRunAlert>(G_ResSpecRef, kConfirmationAlert, 0, &pressed);
    return pressed == 1;
}

void batchRename()
{
    // Disabled before the run and not enabled again here, so a second batch cannot be started from
    // the same preview.
    Disable1Control(item::Rename);
    showRenamingInProgressSpinningControl();
    XTensionRenameHost host;
    RunCancel cancel;
    // The callback runs after the preview has the row's new status, so setRow shows the outcome.
    // The explicit draw makes it visible while the batch is still going on.
    RenamePreviewRows(
        *G_RENAMEPREVIEW, XTensionRenameHost::currentDocument(), host, cancel, [](qsizetype row) {
            showRenamingInProgressSpinningControl();
            setRow(std::int32_t(row));
            Host<XTOp::xdDrawItem>(item::Preview);
        });
    hideRenamingInProgressSpinningControl();
    // The button has read Cancel since the window opened; after a batch there is nothing left to
    // cancel.
    setDoneButtonTitle("Done");
}

// Answers whether the batch ran.
bool renameAndRelinkButtonAction()
{
    if (!confirmed())
        return false;
    batchRename();
    return true;
}

void afterBatch()
{
    // The list calls below act on the main dialog, while the rename window is the current one when
    // this is called.
    const CurrentDialog main(g_orvelladlgid);
    // Comes before the sort so that the rows relinked by the batch are placed by their new data.
    // It depends on the flags that relinkPictures set.
    RefreshMarkedRowsDataInFullList();
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    DeselectAllListRows();
    // The hook may be unset, so it is tested before the call.
    if (LeftPlacardHooks().displaySelectedRow)
        LeftPlacardHooks().displaySelectedRow();
}

void createItems()
{
    Host<XTOp::xdCreateItem>(item::Done, std::int32_t(XD_BUTTON), XD_DEFAULT_BUTTON, 0, 0);
    Host<XTOp::xdCreateItem>(item::Rename, std::int32_t(XD_BUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Preview, std::int32_t(XD_LIST), kColumnCount, 0, 0);
    Host<XTOp::xdCreateItem>(item::Arrows, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::DocumentOrder, std::int32_t(XD_RADIOBUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::ListOrder, std::int32_t(XD_RADIOBUTTON), 0, 0, 0);
}

void open()
{
    constexpr const char* kTitles[kColumnCount] = { "Page", "Old Name", "New Name", "Status" };
    // Row -1 addresses the column titles, not a row of data.
    for (std::int16_t column = 0; column < kColumnCount; ++column)
        xd_clst_setrowcoltext(item::Preview, -1, column,
            LocalString::fromQString(QString::fromUtf8(kTitles[column])));
    Host<XTOp::xdSetColumnWidth>(item::Preview, std::int16_t(3), kStatusColumnWidth);
    hideRenamingInProgressSpinningControl();
    Host<XTOp::xdSetRowHeight>(item::Preview, kRowHeight);
    Host<XTOp::xdSetCellInset>(item::Preview, kCellInset);
    const bool documentOrder = GetRenameIntGlobal(kRenameSortingType) == 0;
    // The two radio values are set as opposites by hand. They follow the stored sorting type even
    // though both buttons are hidden below.
    Host<XTOp::xdSetItemValue>(item::DocumentOrder, std::int32_t(documentOrder ? 1 : 0));
    Host<XTOp::xdSetItemValue>(item::ListOrder, std::int32_t(documentOrder ? 0 : 1));
    setDoneButtonTitle("Cancel");
    Enable1Control(item::Done);
    Hide1Control(item::DocumentOrder);
    Hide1Control(item::ListOrder);
    // Comes last, as it fills the table with the widths, heights and titles set above and decides
    // the state of the Rename button.
    forceBuildRenamePictureList();
}

void itemAction(std::int16_t it)
{
    switch (it) {
    case item::DocumentOrder:
    case item::ListOrder:
        SetRenameIntGlobal(kRenameSortingType, it == item::DocumentOrder ? 0 : 1);
        // The whole preview is rebuilt, not just reordered, so the new names are composed and
        // checked again in the new order. The setting must be stored first because sourceRecords
        // reads it.
        forceBuildRenamePictureList();
        break;
    case item::Rename:
        // Nothing is refreshed when the user declines, since no row was touched.
        if (renameAndRelinkButtonAction())
            afterBatch();
        break;
    default:
        break;
    }
}

} // namespace

XTError RenameWindow(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kRenameWindowDialog);
        record->result = 1;
        break;
    case XDM_DIALOGID:
        // The ID is fetched first because the window is looked up by it.
        Host<XTOp::xdCurrentDialog>(&G_RENAMELISTDIALOGID);
        Host<XTOp::xdDialogWindow>(G_RENAMELISTDIALOGID, &G_RENAMELISTWINDOWPTR);
        break;
    case XDM_CREATEITEMS:
        createItems();
        record->result = 1;
        break;
    case XDM_OPEN:
        open();
        record->result = 1;
        break;
    case XDM_ITEMACTION:
        itemAction(std::int16_t(record->item));
        break;
    case XDM_CLOSING:
        // Frees the copied records and rows with the window. A later opening builds a new preview,
        // so no state carries over.
        G_RENAMEPREVIEW.reset();
        G_RENAMELISTDIALOGID = 0;
        G_RENAMELISTWINDOWPTR = nullptr;
        break;
    default:
        break;
    }
    return XT_NOERR;
}

} // namespace carbon::v5
