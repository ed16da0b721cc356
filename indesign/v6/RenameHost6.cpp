/*
 * Carries out the rename tool's requests on InDesign's front document. documentIsOpen asks for the
 * front document's path and keeps a match in confirmedInFront_; a relink or save right after it
 * uses up that answer through inFront instead of asking again. Relinking, reading links and saving
 * each leave it empty, so one confirmation serves one request at most.
 */
#include "indesign/v6/RenameHost6.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/rename/ListedLinks.h"
#include "indesign/common/DocumentRequests.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/InDesignCC.h"

#include <utility>

RenameHost6::RenameHost6(indesign::InDesignRequests& glue, const ScriptChannel& channel)
    : glue_(glue)
    , channel_(channel)
{
}

bool RenameHost6::documentIsOpen(const RenameDocument& document)
{
    // Cleared first, so a failed check leaves no earlier confirmation behind.
    confirmedInFront_.reset();
    if (document.documentPath.isEmpty())
        return false;
    const std::optional<QString> front
        = indesign::frontDocumentPath(glue_, document.applicationPath, pActiveDocumentCC);
    if (!front || *front != document.documentPath)
        return false;
    confirmedInFront_ = document.documentPath;
    return true;
}

bool RenameHost6::inFront(const RenameDocument& document)
{
    // The exchange empties the stored answer whether it matches or not. An empty one equals no
    // path, so the question then goes to InDesign, and a match is stored again by documentIsOpen.
    if (std::exchange(confirmedInFront_, std::nullopt) == document.documentPath)
        return true;
    return documentIsOpen(document);
}

QString RenameHost6::documentGoneAlert(const QString& documentName) const
{
    return QStringLiteral("The document “%1” is no longer the front document in InDesign.")
        .arg(documentName);
}

std::vector<std::optional<qint64>> RenameHost6::relinkPictures(
    const RenameDocument& document, std::span<const RenameRelink> relinks)
{
    std::vector<std::optional<qint64>> ids;
    ids.reserve(relinks.size());
    const bool front = inFront(document);
    // When inFront had to ask, it left a new confirmation behind; dropping it makes the next
    // request ask for itself.
    confirmedInFront_.reset();
    for (const RenameRelink& relink : relinks) {
        const qint64 index = GetIndexInFullPictureListByPictureID(relink.pictureID);
        if (!front || index < 0) {
            ids.push_back(std::nullopt);
            continue;
        }
        // The script fetches the path while the handler runs.
        outletPath = relink.newPath;
        channel_.callForGraphic(
            QStringLiteral("__relinkrenamedpicture"), relink.pictureID, relink.showError ? 1 : 0);
        // The record is reached by the index found before the call, and its id read after it. Had
        // the handler's run changed id 120 to 131, a search for 120 would now find nothing, while
        // the record gives 131.
        ids.push_back(G_FULLPICLIST[std::size_t(index)].pictureID);
    }
    return ids;
}

std::vector<RenameLinkState> RenameHost6::readLinks(
    const RenameDocument&, std::span<const qint64> pictureIDs)
{
    confirmedInFront_.reset();
    return ReadListedLinksAgain(pictureIDs);
}

bool RenameHost6::saveDocument(const RenameDocument& document)
{
    const bool front = inFront(document);
    confirmedInFront_.reset();
    return front && ScriptChannel::did(channel_.call(QStringLiteral("__savefrontdocument"), 0, 0));
}
