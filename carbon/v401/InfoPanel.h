#pragma once

// Orvella401's information panel: version 5's with its own help texts, its embedded-fonts
// pop-up listing the subset fonts read from the picture's file.

#include "platform/xtkit/xtkit.h"

#include <QStringList>

namespace carbon::v5 {
struct picinfo;
}

namespace carbon::v401 {

XTError LeftPlacardWap(void* cbparam);

// The initial subset fonts of the picture's EPS file; none when it cannot be read.
QStringList EmbeddedFontsOf(const v5::picinfo& picture);

} // namespace carbon::v401
