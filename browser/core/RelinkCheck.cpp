/*
 * Rescans one picture into the global full list and compares the refreshed record's path and
 * status, checking the index on both sides of the scan.
 */
#include "browser/core/RelinkCheck.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"

namespace {

bool inFullList(qint64 index)
{
    return index >= 0 && index < G_FULLPICCOUNT && index < qint64(G_FULLPICLIST.size());
}

} // namespace

bool RelinkTookEffect(qint64 fullListIndex, const QString& newPath)
{
    if (!inFullList(fullListIndex))
        return false;
    TraverseImages(G_FULLPICLIST[std::size_t(fullListIndex)].pictureID, 1);
    if (!inFullList(fullListIndex))
        return false;
    // Looked up only after the scan: a reference taken earlier would dangle if the list were
    // reallocated.
    const picinfo& record = G_FULLPICLIST[std::size_t(fullListIndex)];
    return record.posixPath == newPath && record.status != gPictureStatusProfile.missing;
}
