#pragma once

// The selected picture relinked to a file the user chose (from the search panel or the link
// panel), with its placement, its other occurrences and the other missing pictures of the
// file's folder as the settings say.

#include "platform/filemanager/FSCatalog.h"

#include <QString>

#include <cstdint>

namespace carbon::v5 {

void HandleRelinkPicture(FSRef reference, bool retainAttributes, bool everyOccurrence);

// The look-up after a relink, for the panel numbered `panel`: item 19 of the search panel
// tells its progress; the count of relinks ends in an alert.
void CheckForMissingPicturesInSameFolder2(const QString& newFilePath, std::int32_t diskFile,
    std::int32_t type, std::int32_t panel, bool subfolders);

} // namespace carbon::v5
