#pragma once

// The resource bundles of the XTensions: "*.bundle" folders beside them.

#include <QString>

namespace sim::quarkxpress {

struct HostOptions;

// The bundle with the identifier in the XTensions' folders; empty when there is none.
QString findResourceBundle(const HostOptions& options, const QString& identifier);

} // namespace sim::quarkxpress
