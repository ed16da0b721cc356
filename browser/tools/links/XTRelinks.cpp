/*
 * Relinks one picture and boils the outcome down to one result code, which the optional alert
 * shows when the relink fails.
 */
#include "browser/tools/links/XTRelinks.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureStatus.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/PictureRelinks.h"

namespace xtension {

qint64 XTRelinkPicture(
    const LinkRequests& requests, const picinfo& record, const QString& newPath, bool showingErrors)
{
    if (newPath.isEmpty()) {
        if (showingErrors)
            TellLinkAlert(QStringLiteral("Cannot relink '%1'.").arg(record.name),
                QStringLiteral("Unknown error (-3)"), true);
        return kRelinkNoNewPath;
    }
    // Refused before the host is asked, since a picture without a disk file has no link to change.
    if (record.status == gPictureStatusProfile.noDiskFile) {
        if (showingErrors)
            TellLinkAlert(QStringLiteral("Cannot relink this picture: "), record.name, true);
        return kRelinkNoDiskFile;
    }
    // A picture no longer listed is not sent: no error of the host's answers for it.
    const bool listed = GetIndexInFullPictureListByPictureID(record.pictureID) >= 0;
    const qint64 done = RelinkPicture(requests, record, newPath, false).result;
    qint64 result = kRelinkDone;
    if (done != kRelinkDone) {
        // The host's own error is preferred: an error of 5 is answered as 5. If it reports 0, or
        // the picture was not listed beforehand, kXTRelinkNotTaken stands in, so the failure still
        // carries a code.
        const qint64 hostError = listed ? requests.lastRelinkError() : 0;
        result = hostError != 0 ? hostError : kXTRelinkNotTaken;
    }
    if (result != kRelinkDone && showingErrors)
        TellLinkAlert(QStringLiteral("Cannot relink this picture: "),
            QStringLiteral("%1 (%2)").arg(record.name).arg(result), true);
    return result;
}

} // namespace xtension
