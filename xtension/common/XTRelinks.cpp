/*
 * Sends relinks and picture updates to the host and turns a relink's outcome into one result code.
 * The request callbacks answer only yes or no, so the host's error code travels beside them in a
 * file-level variable, which XTRelinkPicture clears before the relink and reads after it.
 */
#include "xtension/common/XTRelinks.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureStatus.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/PictureRelinks.h"
#include "xtension/common/BoxOperations.h"

namespace xtension {

namespace {

XTError gLastHostRelinkResult = XT_NOERR;

} // namespace

LinkRequests XTensionLinkRequests(const XTHost& host)
{
    LinkRequests requests;
    // The callbacks hold the host by reference, so it must outlive the returned requests.
    requests.relinkPicture = [&host](qint64 pictureID, const QString& newPath, bool) {
        gLastHostRelinkResult = host.relinkBox(boxid(pictureID), newPath);
        return gLastHostRelinkResult == XT_NOERR;
    };
    // The re-import's answer is not believed either: the box is read again.
    requests.updatePicture = [&host](qint64 pictureID) {
        return MyReimportPic(host, boxid(pictureID), 0) == XT_NOERR;
    };
    return requests;
}

XTError LastHostRelinkResult()
{
    return gLastHostRelinkResult;
}

qint64 XTRelinkPicture(
    const LinkRequests& requests, const picinfo& record, const QString& newPath, bool showingErrors)
{
    if (newPath.isEmpty()) {
        if (showingErrors)
            TellLinkAlert(QStringLiteral("Cannot relink '%1'.").arg(record.name),
                QStringLiteral("Unknown error (-3)"), true);
        return kRelinkNoNewPath;
    }
    if (record.status == gPictureStatusProfile.noDiskFile) {
        if (showingErrors)
            TellLinkAlert(QStringLiteral("Cannot relink this picture: "), record.name, true);
        return kRelinkNoDiskFile;
    }
    // Cleared first, so that a relink failing before the host is asked does not report an earlier
    // call's error.
    gLastHostRelinkResult = XT_NOERR;
    const qint64 done = RelinkPicture(requests, record, newPath, false).result;
    qint64 result = XT_NOERR;
    // The outcome of RelinkPicture decides, and the host's code only explains a failure: not done
    // with -1000 stored gives -1000, not done with 0 stored gives -2.
    if (done != kRelinkDone)
        result = gLastHostRelinkResult != XT_NOERR ? gLastHostRelinkResult : kXTRelinkNotTaken;
    if (result != XT_NOERR && showingErrors)
        TellLinkAlert(QStringLiteral("Cannot relink this picture: "),
            QStringLiteral("%1 (%2)").arg(record.name).arg(result), true);
    return result;
}

} // namespace xtension
