/*
 * Starts a host on the heap and only then links the XTension into it, with a callback that passes
 * the host's activation record on together with the version 5 description; the caller owns the
 * returned host.
 */
#include "bench/carbon5-support/Carbon5Host.h"

#include "carbon/common/XTensionStartup.h"
#include "carbon/v5/Orvella5.h"

namespace bench {

namespace {

XTError activateOrvella5(xtactivaterec* record)
{
    return carbon::ActivateCarbonXTension(record, carbon::v5::Orvella5Version());
}

} // namespace

std::unique_ptr<sim::quarkxpress::QuarkXPressHost> startCarbon5Host(const QString& xtensionsFolder)
{
    sim::quarkxpress::HostOptions options;
    options.kit = sim::quarkxpress::HostKit::carbon5;
    options.xtensionsFolder = xtensionsFolder;
    options.keepCallRecords = false;
    auto host = std::make_unique<sim::quarkxpress::QuarkXPressHost>(options);
    host->start();
    host->addLinkedXTension(QStringLiteral("Orvella5"), &activateOrvella5);
    return host;
}

} // namespace bench
