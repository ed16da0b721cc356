/*
 * Supplies the version 6 identity as one shared record, built on the first call.
 */
#include "xtension/v6/Orvella6XTension.h"

#include "xtension/v6/Orvella6Profile.h"

namespace xtension {

const XTensionIdentity& Orvella6Identity()
{
    // Holds the profile function's address, so no profile is built here.
    static const XTensionIdentity identity { &xtkit::XTKit10(), kOrvella6BundleIdentifier,
        QStringLiteral("Master.strings"), kOrvellaXTensionID, &Orvella6Profile, true,
        &kVersion6XTensionSearch };
    return identity;
}

} // namespace xtension
