/*
 * Builds the Orvella7 profile through the shared XTension builder and returns it unchanged.
 */
#include "xtension/v7/Orvella7Profile.h"

#include "browser/tools/openexport/OpenWithProfile.h"
#include "xtension/common/XTensionProfile.h"
#include "xtension/v7/Orvella7Names.h"

namespace xtension {

BrowserProfile Orvella7Profile()
{
    // Uses the common open-with form, where Orvella6 passes its own.
    return XTensionBrowserProfile({ QStringLiteral("Orvella7"), kOrvella7BundleIdentifier,
        QStringLiteral("com.kestrinsoftware.XTension.Orvella7"), &kXTensionOpenWithProfile });
}

} // namespace xtension
