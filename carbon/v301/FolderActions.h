#pragma once

// Version 3.01's link and move pop-ups' folder actions: the folder asked of the user through the
// host's choose-folder dialog, with the prompt of the action, then the selected rows linked to
// the files of their names in it, or their files moved or copied into it.

#include "carbon/v301/LinkActions.h"
#include "platform/carbon/MacTypes.h"

#include <QList>

#include <cstdint>

namespace carbon::v301 {

// noErr when a folder was chosen and the rows were linked; the chooser's result otherwise
// (userCanceledErr when cancelled), nothing changed.
OSErr HandleLinkToFolder(const QList<std::int32_t>& rows);

// The same for a move (mode 0) or a copy (modes 2 and 3).
OSErr HandleMoveToFolder(const QList<std::int32_t>& rows, MoveMode mode);

} // namespace carbon::v301
