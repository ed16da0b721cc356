#pragma once

// The rename panel (dialog 25214, page 3 of the panel area): the rule, up to five new-name
// components with their custom texts and serials, the serials' format, and the example of
// the new name. Every change is stored in the preference dictionary at once. Its button opens
// the rename window.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace carbon {

extern std::int32_t G_RENAMEDIALOGID; // 0 while the panel is closed
extern XTWindowRef G_RENAMEWINDOWPTR;

XTError RenameWap(void* cbparam);

// Keeps the close picture at the panel's right edge after the main dialog resized.
void RepositionRenamePanelControls();

// A number field's text as the host's 16.16 value rounded to a whole number
// ((value + 0x8000) >> 16) and kept within the field's range; none for a text that is no
// number.
std::optional<std::int32_t> NumberFieldValue(
    const QString& text, std::int32_t least, std::int32_t most);

} // namespace carbon
