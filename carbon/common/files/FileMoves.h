#pragma once

// Moving and copying a picture's file into a folder, for the relink actions. Neither ever
// replaces a file already there (dupFNErr) and a failure leaves the source as it was
// (platform/filemanager/FileOperations.h). The file keeps its whole name in the folder.

#include "platform/carbon/FSSpec.h"

namespace carbon {

enum : OSErr {
    diffVolErr = -1303,
};

// The folder is named by its volume and its own directory id with an empty name. Both
// answer noErr without touching anything when the file is in the folder already.
// A move across volumes is refused with diffVolErr.
OSErr MoveAFile(const FSSpec& file, const FSSpec& folder);
OSErr CopyAFile(const FSSpec& file, const FSSpec& folder);

} // namespace carbon
