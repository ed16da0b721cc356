/*
 * Turns plain function calls into calls on whichever action table is installed at that moment. A
 * single file-level pointer holds the table, and each forwarder looks it up anew, so a swap takes
 * effect from the next call on. With no table installed the lookup yields an empty one whose
 * actions do nothing; only the modal-dialog wait has a fallback of its own.
 */
#include "browser/core/BrowserActions.h"

namespace {

const BrowserActions* gInstalledActions = nullptr;

const BrowserActions& installed()
{
    return InstalledBrowserActions();
}

} // namespace

const BrowserActions& InstalledBrowserActions()
{
    // Built on the first call and kept until exit, so the returned reference stays valid even when
    // nothing is installed.
    static const BrowserActions none;
    return gInstalledActions ? *gInstalledActions : none;
}

void InstallBrowserActions(const BrowserActions* actions)
{
    gInstalledActions = actions;
}

// Scopes nest like a stack: with A installed, a scope for B makes B current and its end brings A
// back. They must end in reverse order, or a table whose scope is already over could be installed
// again.
InstalledActionsScope::InstalledActionsScope(const BrowserActions& actions)
    : previous_(gInstalledActions)
{
    gInstalledActions = &actions;
}

InstalledActionsScope::~InstalledActionsScope()
{
    gInstalledActions = previous_;
}

void HandleLoadControls()
{
    installed().list.loadControls();
}

void ReloadPictureTable()
{
    installed().list.reloadPictureTable();
}

void SetPictureCountAndSelectedTextField()
{
    installed().list.setPictureCountAndSelectedTextField();
}

void DeselectAllListRows()
{
    installed().list.deselectAllListRows();
}

void SetListSelectionExtended(qint64 index)
{
    installed().list.setListSelectionExtended(index);
}

void SetListMultiSelectionExtended(qint64 first, qint64 count)
{
    installed().list.setListMultiSelectionExtended(first, count);
}

void SetListViewRowHilites()
{
    installed().list.setListViewRowHilites();
}

void HandleScrollFirstSelectedRowToVisible()
{
    installed().list.scrollFirstSelectedRowToVisible();
}

void ForceSelectionChangedOnList()
{
    installed().list.forceSelectionChangedOnList();
}

void SetViewMatrixSelection(qint64 cell)
{
    installed().list.setViewMatrixSelection(cell);
}

void LoadGridViewTableGlobals()
{
    installed().list.loadGridViewTableGlobals();
}

void SetListColumnTitle(qint64 column, qint64 option)
{
    installed().list.setListColumnTitle(column, option);
}

void SetListViewColumnWidths()
{
    installed().list.setListViewColumnWidths();
}

void TraverseImages(qint64 pictureID, qint64 transferType)
{
    installed().window.traverseImages(pictureID, transferType);
}

void HandleClickOnColumnHeader(qint64 headerItemID)
{
    installed().sorting.handleClickOnColumnHeader(headerItemID);
}

void UpdateSelectPopUp(bool enable)
{
    installed().sorting.updateSelectPopUp(enable);
}

void HandleTableDoubleClickAction()
{
    installed().contextMenu.tableDoubleClickAction();
}

void HandleOptionsPanelLoadControls()
{
    installed().options.optionsPanelLoadControls();
}

void UpdateColumnWidthsFields()
{
    installed().options.updateColumnWidthsFields();
}

void AdjustThumbnailColumnsForNewRowHeight()
{
    installed().options.adjustThumbnailColumnsForNewRowHeight();
}

void SetInitialPanelStatus()
{
    installed().panels.setInitialPanelStatus();
}

void SetPanel(qint64 index)
{
    installed().panels.setPanel(index);
}

void DisplaySelectedImages()
{
    installed().window.displaySelectedImages();
}

void DisplaySelectedRowInLeftPlacard()
{
    installed().tools.info.displaySelectedRowInLeftPlacard();
}

void WaitForNoModalDialogInInDesign(std::function<void()> then)
{
    const BrowserActions& actions = installed();
    // Tested first because calling an unregistered action would return quietly and drop then,
    // leaving the caller's next step undone. The fallback skips an empty then, since calling an
    // empty std::function throws.
    if (actions.window.waitForNoModalDialogInInDesign)
        actions.window.waitForNoModalDialogInInDesign(std::move(then));
    else if (then)
        then();
}

void RedisplayWindow()
{
    installed().thumbnails.redisplayWindow();
}
