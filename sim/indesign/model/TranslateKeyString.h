#pragma once

// The host's translation of its own key strings ("$ID/Embedded") into the texts of its user
// interface; the simulated host speaks English.

#include <QString>

#include <optional>

namespace sim::indesign {

// Nothing for a key the host does not know.
std::optional<QString> translateKeyString(const QString& key);

} // namespace sim::indesign
