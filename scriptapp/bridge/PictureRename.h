#pragma once

// Renaming the selected picture's file from the information panel's name field, every
// picture placed from it relinked to the new name.

#include "scriptapp/engine/picinfo.h"

#include <QString>

namespace scriptapp {

// Action 522: the name the field stored (string value 2) checked, the file renamed, the name
// field's editing ended and the table refilled. A name that is empty, holds ":" or "/", is
// "." or "..", is longer than 255 bytes or came with characters Mac OS Roman cannot hold
// beeps; the picture's own name renames nothing.
void HandlePicNameEditFieldLostFocus();

// Renames the record's file in its folder (never over another file) and relinks every
// picture placed from it. When InDesign leaves one of them on the old name, the file is
// renamed back, the ones moved relinked back, and the user told. 0, or the error shown in
// "An error occurred.".
OSErr HandleRenamePicture(const picinfo& record, const QString& newName);

} // namespace scriptapp
