/*
 * Hands each callback of the script object, arguments unchanged, to a static operation of Window
 * or TableController, or to the installed search and link tools. The object keeps no state, so any
 * instance reaches the same receivers. Only GetCurrentInDesignAppPath carries a value back to the
 * script object; the others just deliver.
 */
#include "indesign/v7/WindowCallbacks.h"

#include "browser/core/BrowserActions.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"

void WindowCallbacks::StoreDocumentsPaths(const QVariantList& posixPaths)
{
    Window::StoreDocumentsPaths(posixPaths);
}

void WindowCallbacks::StoreFrontDocumentPath(const QString& posixPath)
{
    Window::StoreFrontDocumentPath(posixPath);
}

void WindowCallbacks::StoreDocumentInfo(
    const QString& documentName, qint64 horizontalUnits, qint64 verticalUnits)
{
    Window::StoreDocumentInfo(documentName, horizontalUnits, verticalUnits);
}

void WindowCallbacks::StorePageInfo(const QVariantList& graphicIDsPerPage,
    const QVariantList& pageNames, const QVariantList& sectionNamesPerPage)
{
    Window::StorePageInfo(graphicIDsPerPage, pageNames, sectionNamesPerPage);
}

void WindowCallbacks::StoreDocumentSpreadInfo(
    const QVariantList& graphicIDsPerSpread, const QVariantList& firstPagesPerSpread)
{
    Window::StoreDocumentSpreadInfo(graphicIDsPerSpread, firstPagesPerSpread);
}

void WindowCallbacks::StoreMasterSpreadInfo(
    const QVariantList& graphicIDsPerMaster, const QVariantList& namesPerMaster)
{
    Window::StoreMasterSpreadInfo(graphicIDsPerMaster, namesPerMaster);
}

void WindowCallbacks::StoreLoadingDocumentGlobalsError(qint64 errorNumber, const QString& message)
{
    Window::StoreLoadingDocumentGlobalsError(errorNumber, message);
}

QString WindowCallbacks::GetCurrentInDesignAppPath()
{
    return Window::GetCurrentInDesignAppPath();
}

void WindowCallbacks::StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs)
{
    TableController::StoreSelectedImagesAndSetSelection(graphicIDs);
}

// Comes in while the relink or update is still under way, so the list knows the new id before the
// requester goes on.
void WindowCallbacks::SetNewPictureID(qint64 oldID, qint64 newID)
{
    TableController::SetNewPictureID(oldID, newID);
}

// The callback does not say which tool asked for the relink, so both are told.
void WindowCallbacks::SetRelinkingFailed()
{
    InstalledBrowserActions().tools.search.setRelinkingFailed();
    InstalledBrowserActions().tools.links.setRelinkingFailed();
}
