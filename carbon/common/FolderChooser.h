#pragma once

// A folder asked of the user through the host's choose-folder dialog, as versions 4.01 and
// 3.01 ask for one: the folder as a specification of its volume and its own directory id with
// an empty name.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/LocalString.h"
#include "platform/carbon/MacTypes.h"

#include <QString>

#include <optional>

namespace carbon {

// noErr with the folder, userCanceledErr when none was chosen, else the host's error; the
// spec is only changed when a folder was chosen.
OSErr NavPickFolder(FSSpec* folder, const LocalString& prompt);

// The chosen folder's path; nothing when none was chosen or it cannot be found any more.
std::optional<QString> PickFolderPath(const QString& prompt);

} // namespace carbon
