#pragma once

// A relink or re-import carried over to every occurrence of the same file in the full list.

#include "platform/filemanager/FSCatalog.h"
#include "platform/xtkit/xtcarbon.h"

#include <functional>

namespace carbon::v5 {

struct picinfo;

// Relinks to the reference every full-list row with a reached file whose path the host gave
// (a missing file's too) and is oldPath (each row once), marking each for refresh; then re-imports
// each (reimport) and, without retain, makes its placement plain. With progress the main dialog's
// bar runs and can cancel. A failed relink goes on with the next row; a failed placement write ends
// the walk.
void ChangePathsOfAllPictureOccurrencies(
    QXStringRef oldPath, FSRef reference, bool progress, bool retain, bool reimport);
// The same walk over the rows with a reached file that `sameFile` takes for the old one.
void ChangePathsOfMatchingOccurrencies(const std::function<bool(const picinfo&)>& sameFile,
    FSRef reference, bool progress, bool retain, bool reimport);
// The same walk relinking each box by `relink`.
void ChangePathsOfMatchingOccurrencies(const std::function<bool(const picinfo&)>& sameFile,
    const std::function<XTError(boxid32)>& relink, bool progress, bool retain, bool reimport);

// Re-imports every full-list row whose file is reached, has the record's modification date and
// is the record's file, marking each for refresh.
void ReimportAllPictureOccurrencies(const picinfo& record);

} // namespace carbon::v5
