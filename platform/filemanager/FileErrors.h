#pragma once

// Texts for the errors of the file operations.

#include <QString>

namespace filemanager {

// The system's description of an errno value ("No space left on device"); for EILSEQ, which
// the file operations answer for a name that is not UTF-8, what it means for a picture.
QString fileErrorDescription(int error);

// The text a move or copy into a folder shows when it failed: "Error: file already exists in
// destination folder" when the folder already holds that name, else the system's description.
QString moveCopyErrorText(int error);

} // namespace filemanager
