/*
 * Updates links for one modified picture, for the selected pictures or for the whole full list,
 * and keeps the shown table in step. Both batch runs work inside KeepSelectionAround with a
 * resort. The selected run leaves the work on each picture to its callback, while the modified run
 * sends the updates itself and ends with an alert.
 */
#include "browser/tools/links/LinkUpdates.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/PictureRelinks.h"

#include <vector>

// Looks in the display list first and then in the full list, so a picture that is not displayed is
// still found.
picinfo CurrentPictureRecord(qint64 pictureID, const picinfo& fallback)
{
    picinfo record;
    if (GetPictureRowDataFromDisplayList(
            GetIndexInDisplayPictureListByPictureID(pictureID), &record)
        || GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(pictureID), &record))
        return record;
    return fallback;
}

// True means the picture was modified and its update was tried, not that it took: UpdatePicture's
// answer is dropped.
bool UpdateModifiedPicture(const LinkRequests& host, const picinfo& record)
{
    if (record.status != gPictureStatusProfile.modified)
        return false;
    UpdatePicture(host, record.pictureID);
    ReloadPictureTable();
    return true;
}

void UpdateSelectedPictures(const std::function<bool(picinfo& record)>& updateOne)
{
    KeepSelectionAround(ListRefresh::Resort, [&updateOne] {
        std::vector<qint64> ids;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (record.selected)
                ids.push_back(record.pictureID);
        }
        for (qint64 pictureID : ids) {
            picinfo record;
            // A picture that has left the display list, or whose id changed during an earlier
            // update, is passed over.
            if (!GetPictureRowDataFromDisplayList(
                    GetIndexInDisplayPictureListByPictureID(pictureID), &record))
                continue;
            if (!updateOne(record))
                break;
        }
    });
}

void UpdateAllModifiedPictures(const LinkRequests& host)
{
    qint64 found = 0;
    qint64 failed = 0;
    KeepSelectionAround(ListRefresh::Resort, [&] {
        const qint64 count = G_FULLPICCOUNT;
        // Goes by index because an update may change a picture's id but is read back at the same
        // index.
        for (qint64 i = 0; i < count; ++i) {
            picinfo record;
            if (!GetPictureRowDataFromFullList(i, &record)
                || record.status != gPictureStatusProfile.modified)
                continue;
            if (!UpdatePicture(host, record.pictureID))
                ++failed;
            ReloadPictureTable();
            ++found;
        }
    });
    // Failures are part of the found count: three modified pictures with one failure give "3
    // modified pictures were found." and "1 could not be updated."
    const QString title = found == 0 ? QStringLiteral("No modified pictures were found.")
        : found == 1                 ? QStringLiteral("One modified picture was found.")
                     : QStringLiteral("%1 modified pictures were found.").arg(found);
    TellLinkAlert(title,
        failed > 0 ? QStringLiteral("%1 could not be updated.").arg(failed) : QString(), true);
}
