#pragma once

// Orvella301's information panel (dialog 25301, embedded in the main dialog's tab): the one
// selected picture's preview, name (as text, or as the field that renames its file when name
// editing is on), path pop-up revealing any folder of the path, attributes, print status,
// dimension unit, EPS fonts and colours, and status.

#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtkit.h"

#include <cstdint>

namespace carbon::v5 {
struct picinfo;
}

namespace carbon::v301 {

extern std::int32_t G_LEFTPLACARDDIALOGID; // 0 while the panel is closed

XTError LeftPlacardWap(void* cbparam);

// Fills the panel for the main dialog's selection, or empties it for none or several.
void DisplaySelectedRowInLeftPlacard();

// The name field's text renames the one selected picture's file: a name the file cannot take
// beeps and the field shows the name again; the file's own name does nothing.
void HandlePicNameEditFieldLostFocus();

// The file renamed in its folder and every occurrence relinked to it (a refused relink renames
// it back); on success the folder's date is set to now. 0 when renamed.
XTError HandleRenamePicture(const v5::picinfo& record, const LocalString& newName);

} // namespace carbon::v301
