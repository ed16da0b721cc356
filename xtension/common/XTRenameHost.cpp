#include "xtension/common/XTRenameHost.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/tools/rename/ListedLinks.h"

namespace xtension {

bool XTRenameHost::documentIsOpen(const RenameDocument&)
{
    const XTDocID current = host_.currentDocID();
    if (current == -1)
        return false;
    // The window loaded that layout; the document's path names no file in the XTensions.
    return host_.layoutName(host_.docRef(current)) == G_DOCSTATUS.documentName;
}

std::vector<std::optional<qint64>> XTRenameHost::relinkPictures(
    const RenameDocument&, std::span<const RenameRelink> relinks)
{
    std::vector<std::optional<qint64>> answers;
    answers.reserve(relinks.size());
    // The XTension keeps the box id: a relinked box keeps it.
    for (const RenameRelink& relink : relinks)
        answers.push_back(host_.relinkBox(boxid(relink.pictureID), relink.newPath) == XT_NOERR
                ? std::optional(relink.pictureID)
                : std::nullopt);
    return answers;
}

std::vector<RenameLinkState> XTRenameHost::readLinks(
    const RenameDocument&, std::span<const qint64> pictureIDs)
{
    return ReadListedLinksAgain(pictureIDs);
}

bool XTRenameHost::saveDocument(const RenameDocument&)
{
    host_.fileBatchRenamed();
    return true;
}

} // namespace xtension
