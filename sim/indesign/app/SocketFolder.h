#pragma once

// The folder that holds the program's Apple-event socket: private to the user (0700), in
// the user's runtime folder.

#include <QString>

namespace sim::indesign {

// "<runtime folder>/orvella-indesign", created when missing. Empty, with the reason, when it
// cannot be made or is not a folder of this user that only this user can enter.
QString ensureSocketFolder(QString* error);

} // namespace sim::indesign
