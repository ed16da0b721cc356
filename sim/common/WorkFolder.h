#pragma once

// The folder an example-preparation tool lays its working copy out in. The tool marks each
// folder it makes, so a later run renews a folder it made (its earlier copy goes) and refuses
// any other that is not empty: nothing the user keeps there is ever removed.

#include <QString>

#include <optional>

namespace sim {

// Makes the folder, or empties one the tool made before, and marks it; the message why it
// cannot, with the folder named, otherwise.
std::optional<QString> renewWorkFolder(const QString& path);

} // namespace sim
