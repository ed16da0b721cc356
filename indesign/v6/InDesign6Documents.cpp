/*
 * Serves the browser's document requests by two routes: typed requests through the glue, which
 * return their values directly, and script handlers run by name over the channel. Most handlers'
 * outcomes are dropped here; the modal check reads a global after the call, and the globals load
 * and the save use the outcome itself.
 */
#include "indesign/v6/InDesign6Documents.h"

#include "browser/window/Window.h"
#include "indesign/common/DocumentRequests.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/InDesignCC.h"
#include "platform/appleevents/ObjectSpecifier.h"

InDesign6Documents::InDesign6Documents(
    indesign::InDesignRequests& glue, const ScriptChannel& channel)
    : glue_(glue)
    , channel_(channel)
{
}

HandlerOutcome InDesign6Documents::run(const QString& handler) const
{
    return channel_.call(handler, 0, 0);
}

bool InDesign6Documents::isModalDialogOpen(const QString&)
{
    // Cleared first so that a handler that does not run, or sets nothing, reads as no dialog
    // instead of repeating the last answer.
    gModalDialogIsShowing = false;
    run(QStringLiteral("ismodaldialogopen"));
    return gModalDialogIsShowing;
}

QVariant InDesign6Documents::getNumberOfDocuments(const QString& indesignPath)
{
    const std::optional<qint64> count = indesign::documentCount(glue_, indesignPath);
    // An invalid QVariant means the count could not be had, which callers can tell from a count of
    // 0.
    return count ? QVariant(*count) : QVariant();
}

void InDesign6Documents::loadDocumentGlobals(const QString&)
{
    const HandlerOutcome outcome = run(QStringLiteral("loadindesigndocumentglobals"));
    // Only a handler that did not run is reported here; the result of one that ran is not looked
    // at.
    if (!outcome.ran)
        Window::StoreLoadingDocumentGlobalsError(kDocumentGlobalsError,
            QStringLiteral("The document could not be loaded. ") + outcome.problem);
}

void InDesign6Documents::loadDocumentPaths(const QString&)
{
    run(QStringLiteral("loaddocumentpaths"));
}

void InDesign6Documents::setInDesignDocumentByName(const QVariantMap& arguments)
{
    const QString path = arguments.value(QStringLiteral("documentPath")).toString();
    const QString name = arguments.value(QStringLiteral("documentName")).toString();
    // A missing argument reads as an empty string, so a map with neither key leaves the active
    // document as it is.
    if (path.isEmpty() && name.isEmpty())
        return;
    indesign::setActiveDocument(glue_, arguments.value(QStringLiteral("indesignPath")).toString(),
        pActiveDocumentCC,
        path.isEmpty() ? ae::named(indesign::cDocument, name) : indesign::documentAtPath(path));
}

void InDesign6Documents::getFrontDocumentPath(const QString&)
{
    run(QStringLiteral("getfrontdocumentpath"));
}

QVariant InDesign6Documents::getAllGraphicIDs(const QString& indesignPath)
{
    const std::optional<QVariantList> ids = indesign::allGraphicIDs(glue_, indesignPath);
    // As with the count, no answer is invalid while a document without graphics can give an empty
    // list.
    return ids ? QVariant(*ids) : QVariant();
}

void InDesign6Documents::getSelectedImageIDs(const QString&)
{
    run(QStringLiteral("getselectedimageids"));
}

bool InDesign6Documents::saveFrontDocument(const QString&)
{
    return run(QStringLiteral("__savefrontdocument")).result;
}
