#include "xtension/v7/Orvella7Profile.h"

#include "browser/tools/openexport/OpenWithProfile.h"
#include "browser/tools/rename/RenameProfile.h"
#include "xtension/common/OrvellaGlobals.h"
#include "xtension/v7/Orvella7Names.h"

namespace xtension {

BrowserProfile Orvella7Profile()
{
    BrowserProfile profile;
    profile.programName = QStringLiteral("Orvella7");
    profile.bundleIdentifier = kOrvella7BundleIdentifier;
    profile.statusProfile = kXTensionStatusProfile;
    profile.documentUnits = XTensionDocumentUnit;
    profile.preferenceSchema = XTensionPreferenceSchema();
    profile.preferenceDomain = kOrvella7BundleIdentifier;
    profile.doneQuits = false;
    profile.exportFromSheet = false;
    profile.thumbnailExports = { QStringLiteral("com.kestrinsoftware.XTension.Orvella7"),
        QStringLiteral("nodisk_%1.png") };
    profile.docStatusAtReset = { 0, 0, QStringLiteral("[Layout]"), QStringLiteral("[Project]") };
    profile.renameProfile = &kXTensionRenameProfile;
    profile.openWithProfile = &kXTensionOpenWithProfile;
    return profile;
}

} // namespace xtension
