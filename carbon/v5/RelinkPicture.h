#pragma once

// The selected picture relinked to a file the user chose (from the search panel or the link
// panel), with its placement, its other occurrences and the other missing pictures of the
// file's folder as the settings say.

#include "platform/filemanager/FSCatalog.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>

namespace carbon::v5 {

void HandleRelinkPicture(FSRef reference, bool retainAttributes, bool everyOccurrence);
// The panels' relink: the active version's own, else version 5's.
void RelinkChosenFile(FSRef reference, bool retainAttributes, bool everyOccurrence);

// Relinks every other occurrence of oldPath after the first one's relink.
using OccurrencesWalk
    = void (*)(QXStringRef oldPath, FSRef reference, bool progress, bool retain, bool reimport);
// HandleRelinkPicture with a version's own walk over the other occurrences.
void RelinkSelectedPicture(
    FSRef reference, bool retainAttributes, bool everyOccurrence, OccurrencesWalk walk);

// The look-up after a relink, for the panel numbered `panel`: item 19 of the search panel
// tells its progress; the count of relinks ends in an alert.
void CheckForMissingPicturesInSameFolder2(const QString& newFilePath, std::int32_t diskFile,
    std::int32_t type, std::int32_t panel, bool subfolders);

} // namespace carbon::v5
