#pragma once

// The simulated QuarkXPress of the version 5 kit in the benchmark's process, started with
// Orvella5 linked in and no call records kept, its XTensions folder the given one.

#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QString>

#include <memory>

namespace bench {

std::unique_ptr<sim::quarkxpress::QuarkXPressHost> startCarbon5Host(const QString& xtensionsFolder);

} // namespace bench
