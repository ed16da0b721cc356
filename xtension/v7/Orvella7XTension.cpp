#include "xtension/v7/Orvella7XTension.h"

namespace xtension {

const XTensionIdentity& Orvella7Identity()
{
    static const XTensionIdentity identity { &xtkit::XTKit7(), kOrvella7BundleIdentifier };
    return identity;
}

} // namespace xtension
