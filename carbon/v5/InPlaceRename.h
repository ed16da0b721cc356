#pragma once

// The information panel's rename of one picture's file: the name checked, the file renamed in
// its folder (never over another), every occurrence in the layout relinked and read back, the
// main list brought up to date. A relink the host refuses renames the file back and relinks
// back the occurrences that took the new name.

#include "carbon/v5/PictureRecord.h"

#include <QString>

namespace carbon::v5 {

// A name the file can take in place: not empty, ".", "..", nor holding ":", "/" or NUL, and
// at most 255 bytes in UTF-8. Other names with a leading dot are kept.
bool IsInPlaceNameAcceptable(const QString& name);

// Beeps for a name that is not acceptable; the file's own name does nothing. A failed rename
// goes to the host's error service (the host's relink errors are shown by the host). 0 when
// the file has the new name and every occurrence links it.
XTError HandleRenamePicture(const picinfo& record, const LocalString& newName);

} // namespace carbon::v5
