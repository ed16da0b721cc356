#pragma once

// Orvella401's relink of the selected picture: version 5's, whose walk over the other
// occurrences leaves out the rows whose path is unknown.

#include "platform/filemanager/FSCatalog.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon::v401 {

// Relinks every full-list row with a reached file, a known path (one the host gave, its cell
// neither not applicable nor unknown) and the host path oldPath, as version 5's walk does.
void ChangePathsOfAllPictureOccurrencies(
    QXStringRef oldPath, FSRef reference, bool progress, bool retain, bool reimport);
void HandleRelinkPicture(FSRef reference, bool retainAttributes, bool everyOccurrence);

} // namespace carbon::v401
