/*
 * Fills a default BrowserProfile field by field for a browser that runs inside QuarkXPress.
 */
#include "apps/Orvella7/Orvella7Profile.h"

#include "xtension/common/OrvellaGlobals.h"
#include "xtension/v7/Orvella7XTension.h"

BrowserProfile Orvella7Profile()
{
    BrowserProfile profile;
    profile.programName = QStringLiteral("Orvella7");
    profile.bundleIdentifier = xtension::kOrvella7BundleIdentifier;
    profile.statusProfile = kXTensionStatusProfile;
    profile.preferenceSchema = xtension::XTensionPreferenceSchema();
    // The domain equals the bundle identifier, so what a window saves is what the XTension loads
    // at its next start.
    profile.preferenceDomain = xtension::kOrvella7BundleIdentifier;
    profile.doneQuits = false;
    profile.thumbnailExports = { QStringLiteral("com.kestrinsoftware.XTension.Orvella7"),
        QStringLiteral("nodisk_%1.png") };
    return profile;
}
