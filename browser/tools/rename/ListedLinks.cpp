/*
 * Reads each given picture again, then tells its link from the full list's record, in the order of
 * the ids.
 */
#include "browser/tools/rename/ListedLinks.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"

std::vector<RenameLinkState> ReadListedLinksAgain(std::span<const qint64> pictureIDs)
{
    std::vector<RenameLinkState> links;
    links.reserve(pictureIDs.size());
    for (qint64 id : pictureIDs) {
        // The picture read again replaces its records in both lists.
        TraverseImages(id, 1);
        picinfo record;
        // The index is looked up after the scan, as reading again may change the lists.
        if (GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(id), &record))
            links.push_back(
                { id, record.posixPath, record.status == gPictureStatusProfile.missing });
    }
    return links;
}
