#pragma once

// The pieces of the picture attribute texts the version 5 and 4.01 XTensions share: the texts
// of cells that hold no valid value, the volume and folder of a colon-separated path, and the
// host's value-to-text conversion.

#include "carbon/common/PictureCells.h"
#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

// State 1 "-", 2 "? ", 3 "Unknown"; any other state leaves the text as it was.
void GetNotOKStatusPictureAttributeString(std::int16_t state, LocalString& text);
// The not-OK text of a cell that holds no valid value; true then.
bool NotValidCellText(const PictureCell& cell, LocalString& text);
// A four-character code as its characters.
QString FourCharacterText(std::int32_t code);
// The characters before the path's first ":"; the whole path when it has none.
void GetVolumeNameFromFullPath(const LocalString& path, LocalString& text);
// The name of the folder that holds the file: the element before the last ":"; "-" for an
// empty path or one without ":".
void GetEnclosingFolderFromFullPath(const LocalString& path, LocalString& text);
// The host's text of the value (format codes 100, 101, 105, 115, 116 and the unit codes);
// empty when the host gives none.
void GetHostValueText(XTFixed value, std::int16_t code, LocalString& text);

} // namespace carbon
