#include "browser/window/SortingController.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/window/SelectionKeeping.h"
#include "browser/window/TableController.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

Sorting* gSharedSorting = nullptr;

const QString kSortColumnKey = QStringLiteral("sortColumn");
const QString kSortAttributeKey = QStringLiteral("sortAttribute");
const QString kSortOrderKey = QStringLiteral("sortOrder");

std::span<picinfo> displayRecords()
{
    return { G_DISPLAYPICLIST.data(), DisplayPictureListRecords().size() };
}

} // namespace

Sorting::Sorting(TableController& tableController, QComboBox& selectPopUp)
    : tableController_(tableController)
    , selectPopUp_(selectPopUp)
{
    fillSelectPopUp();
    connect(
        &selectPopUp_, &QComboBox::activated, this, [this](int item) { selectPopUpAction(item); });
    if (gSharedSorting)
        return;
    gSharedSorting = this;
    gToolHooks.handleClickOnColumnHeader
        = [this](qint64 headerItemID) { handleClickOnColumnHeader(headerItemID); };
    gToolHooks.forceResortOfPictureList = [this] { forceResortOfPictureList(); };
    gListRoutineHooks.updateSelectPopUp = [this](bool enable) { updateSelectPopUp(enable); };
}

Sorting::~Sorting()
{
    if (gSharedSorting != this)
        return;
    gSharedSorting = nullptr;
    gToolHooks.handleClickOnColumnHeader = nullptr;
    gToolHooks.forceResortOfPictureList = nullptr;
    gListRoutineHooks.updateSelectPopUp = nullptr;
}

Sorting* Sorting::sharedSortingInstance()
{
    return gSharedSorting;
}

SortSettings Sorting::sortSettings() const
{
    return { IntegerPreference(kSortColumnKey), IntegerPreference(kSortAttributeKey),
        IntegerPreference(kSortOrderKey) };
}

void Sorting::storeSortSettings(const SortSettings& settings)
{
    setGlobal(settings.sortColumn, kSortColumnKey);
    setGlobal(settings.sortAttribute, kSortAttributeKey);
    setGlobal(settings.sortOrder, kSortOrderKey);
}

void Sorting::handleClickOnColumnHeader(qint64 headerItemID)
{
    const bool listView = !GridViewShown();
    if (listView)
        SaveListViewHilites();
    tableController_.buildDisplayPictureList();
    storeSortSettings(SortSettingsForHeader(sortSettings(), headerItemID, CurrentColumnOptions()));
    SortFileList();
    if (listView) {
        tableController_.setListViewRowHilites();
        tableController_.scrollFirstSelectedRowToVisible();
    }
    tableController_.reloadPictureTable();
}

void Sorting::userClickOnColumnHeader(qint64 headerItemID)
{
    storeSortSettings(
        SortSettingsAfterHeaderClick(sortSettings(), headerItemID, CurrentColumnOptions()));
    KeepSelectionAround(ListRefresh::ReloadTable,
        [this, headerItemID] { handleClickOnColumnHeader(headerItemID); });
}

void Sorting::forceResortOfPictureList()
{
    tableController_.buildDisplayPictureList();
    SortFileList();
}

void Sorting::SortFileList()
{
    const SortSettings settings = sortSettings();
    SortPictureRecords(displayRecords(), settings.sortAttribute, settings.sortOrder);
}

void Sorting::selectPopUpAction(qint64 item)
{
    {
        const QSignalBlocker quiet(selectPopUp_);
        selectPopUp_.setCurrentIndex(0);
    }
    if (ApplySelectPopUpItem(displayRecords(), item))
        tableController_.selectionFlagsChanged();
}

void Sorting::updateSelectPopUp(bool enable)
{
    auto* items = qobject_cast<QStandardItemModel*>(selectPopUp_.model());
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
    selectPopUp_.insertSeparator(int(selectPopUpItem::InvertSelection) + 1);
    selectPopUp_.addItem(tr("Same as Selected:"));
    for (qint64 item = selectPopUpItem::FirstSelectSame; item <= selectPopUpItem::SelectSameVolume;
         ++item)
        selectPopUp_.addItem(
            QStringLiteral("    ") + ColumnTitleForOption(*SelectSameOptionForItem(item)));
    auto* items = qobject_cast<QStandardItemModel*>(selectPopUp_.model());
    if (items)
        items->item(int(selectPopUpItem::FirstSelectSame) - 1)->setEnabled(false);
    updateSelectPopUp(false);
}
