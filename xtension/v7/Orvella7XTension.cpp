/*
 * Supplies the version 7 identity, constructed once and returned by reference.
 */
#include "xtension/v7/Orvella7XTension.h"

#include "xtension/v7/Orvella7Profile.h"

namespace xtension {

const XTensionIdentity& Orvella7Identity()
{
    // Orvella6 also passes true and a search; here both keep their defaults.
    static const XTensionIdentity identity { &xtkit::XTKit7(), kOrvella7BundleIdentifier,
        QStringLiteral("Master.strings"), kOrvellaXTensionID, &Orvella7Profile };
    return identity;
}

} // namespace xtension
