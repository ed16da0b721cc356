#include "xtension/v6/Orvella6Profile.h"

#include "browser/tools/openexport/OpenWithProfile.h"
#include "xtension/common/XTensionProfile.h"
#include "xtension/v6/Orvella6Names.h"

namespace xtension {

namespace {

// The XTensions' open-with form, seeded with iPhoto where version 7 proposes Photos.
constexpr OpenWithProfile kOrvella6OpenWithProfile { OpenWithForm::Older,
    kXTensionOpenWithProfile.toolPanelIndex, kSeedsWithIPhoto, false, false };

} // namespace

BrowserProfile Orvella6Profile()
{
    BrowserProfile profile
        = XTensionBrowserProfile({ QStringLiteral("Orvella6"), kOrvella6BundleIdentifier,
            QStringLiteral("com.kestrinsoftware.XTension.Orvella6"), &kOrvella6OpenWithProfile });
    // The list export is written from the save sheet, as the version 6 application writes it.
    profile.exportSavePanelIsSheet = true;
    return profile;
}

} // namespace xtension
