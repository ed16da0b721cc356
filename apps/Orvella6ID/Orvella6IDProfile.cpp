#include "apps/Orvella6ID/Orvella6IDProfile.h"

#include "indesign/common/ApplicationProfile.h"
#include "indesign/v6/InDesign6Preferences.h"

BrowserProfile Orvella6IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile
        = InDesignApplicationProfile(QStringLiteral("Orvella6ID"), bundleIdentifier);
    profile.preferenceSchema = Application6PreferenceSchema();
    profile.userGuideResource = QStringLiteral("Orvella6UserGuide");
    return profile;
}
