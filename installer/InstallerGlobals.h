#pragma once

// The installer's process-wide state, kept in one place.

#include "installer/ProductFiles.h"

#include <QString>

#include <optional>

namespace installer {

struct Globals {
    QString gChosenAppPath; // the chosen application bundle; its folder is the host's folder
    QString gPreviousProductPath; // the copy the last search found
    bool gPreviousProductExists = false;
    std::optional<PlacedItem> previousProduct; // that copy as it was found
};

Globals& globals();

} // namespace installer
