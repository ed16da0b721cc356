/*
 * Rebuilds the display list through the list actions, sorts it in place by the stored sort
 * settings and turns header clicks into those settings. A user's click first stores the new
 * settings and then takes the same path as a load, which reads them back, so the two steps must
 * keep that order. The select pop-up works on the display records directly and reports a change
 * through selectionFlagsChanged, which carries the flags on to the table and the full list.
 */
#include "browser/window/SortingController.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/prefs/ViewSettings.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

std::span<picinfo> displayRecords()
{
    // The span covers the records in use, not the whole of G_DISPLAYPICLIST, which has room for as
    // many as the full list.
    return { G_DISPLAYPICLIST.data(), DisplayPictureListRecords().size() };
}

} // namespace

Sorting::Sorting(QComboBox& selectPopUp, const BrowserActions& actions)
    : selectPopUp_(selectPopUp)
    , actions_(actions)
{
    fillSelectPopUp();
    connect(
        &selectPopUp_, &QComboBox::activated, this, [this](int item) { selectPopUpAction(item); });
}

void Sorting::registerActions(BrowserActions& actions)
{
    SortingActions& sorting = actions.sorting;
    sorting.handleClickOnColumnHeader
        = [this](qint64 headerItemID) { handleClickOnColumnHeader(headerItemID); };
    sorting.userClickOnColumnHeader
        = [this](qint64 headerItemID) { userClickOnColumnHeader(headerItemID); };
    sorting.forceResortOfPictureList = [this] { forceResortOfPictureList(); };
    sorting.updateSelectPopUp = [this](bool enable) { updateSelectPopUp(enable); };
}

void Sorting::handleClickOnColumnHeader(qint64 headerItemID)
{
    const bool listView = !GridViewShown();
    // Saved ahead of the rebuild, which writes over the display records and their flags.
    if (listView)
        SaveListViewHilites();
    actions_.list.buildDisplayPictureList();
    // Has to precede SortFileList, which takes its attribute and order from the stored settings.
    StoreSortSettings(SortSettingsForHeader(sortSettings(), headerItemID, CurrentColumnOptions()));
    SortFileList();
    if (listView) {
        actions_.list.setListViewRowHilites();
        actions_.list.scrollFirstSelectedRowToVisible();
    }
    actions_.list.reloadPictureTable();
}

void Sorting::userClickOnColumnHeader(qint64 headerItemID)
{
    StoreSortSettings(
        SortSettingsAfterHeaderClick(sortSettings(), headerItemID, CurrentColumnOptions()));
    KeepSelectionAround(ListRefresh::ReloadTable,
        [this, headerItemID] { handleClickOnColumnHeader(headerItemID); });
}

void Sorting::forceResortOfPictureList()
{
    actions_.list.buildDisplayPictureList();
    SortFileList();
}

void Sorting::SortFileList()
{
    const SortSettings settings = sortSettings();
    // Each caller has just built the display list: with no record left out, every display
    // record is a copy of the full record at its position.
    const std::span<const picinfo> full = FullPictureListRecords();
    const std::span<picinfo> display = displayRecords();
    if (display.size() == full.size())
        SortPictureCopies(full, display, settings.sortAttribute, settings.sortOrder);
    else
        SortPictureRecords(display, settings.sortAttribute, settings.sortOrder);
}

void Sorting::selectPopUpAction(qint64 item)
{
    {
        const QSignalBlocker quiet(selectPopUp_);
        selectPopUp_.setCurrentIndex(0);
    }
    if (ApplySelectPopUpItem(displayRecords(), item))
        actions_.list.selectionFlagsChanged();
}

void Sorting::updateSelectPopUp(bool enable)
{
    auto* items = qobject_cast<QStandardItemModel*>(selectPopUp_.model());
    // Without a standard item model single rows can't be disabled, so they stay as they are.
    if (!items)
        return;
    for (int row = int(selectPopUpItem::FirstSelectSame); row < items->rowCount(); ++row)
        items->item(row)->setEnabled(enable);
}

void Sorting::fillSelectPopUp()
{
    const QSignalBlocker quiet(selectPopUp_);
    selectPopUp_.clear();
    selectPopUp_.addItems({ tr("Select"), tr("All"), tr("None"), tr("Inverse") });
    // The separator counts as a row: with the four titles at 0 to 3 it sits at 4, the heading at 5
    // and the first select-same item at 6. The selectPopUpItem values must agree with these rows.
    selectPopUp_.insertSeparator(int(selectPopUpItem::InvertSelection) + 1);
    selectPopUp_.addItem(tr("Same as Selected:"));
    // Every item in this range needs a column option, since the lookup's result is dereferenced
    // without a test.
    for (qint64 item = selectPopUpItem::FirstSelectSame; item <= selectPopUpItem::SelectSameVolume;
         ++item)
        selectPopUp_.addItem(
            QStringLiteral("    ") + ColumnTitleForOption(*SelectSameOptionForItem(item)));
    auto* items = qobject_cast<QStandardItemModel*>(selectPopUp_.model());
    if (items)
        items->item(int(selectPopUpItem::FirstSelectSame) - 1)->setEnabled(false);
    updateSelectPopUp(false);
}
