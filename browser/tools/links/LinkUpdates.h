#pragma once

// The updates both forms of the link tool make the same way, each picture through the host's
// link requests and believed only once read again, and the lookup of a picture that a relink
// may have given a new id. Main thread only.

#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"

#include <functional>

// The record as the lists hold it now, found by id; the caller's copy when it is gone.
picinfo CurrentPictureRecord(qint64 pictureID, const picinfo& fallback);

// A modified picture's update, the list redrawn after it; false, doing nothing, for a picture
// that is not modified.
bool UpdateModifiedPicture(const LinkRequests& host, const picinfo& record);

// Each selected display picture, in list order, handed to updateOne as the list holds it then,
// the selection kept around the whole; a false answer stops. The ids are taken first: an
// update re-reads pictures and may give them new ids.
void UpdateSelectedPictures(const std::function<bool(picinfo& record)>& updateOne);

// Every modified full-list picture updated, the list redrawn after each, then an alert with how
// many were found and how many could not be updated.
void UpdateAllModifiedPictures(const LinkRequests& host);
