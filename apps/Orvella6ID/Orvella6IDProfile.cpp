#include "apps/Orvella6ID/Orvella6IDProfile.h"

BrowserProfile Orvella6IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile;
    profile.programName = QStringLiteral("Orvella6ID");
    profile.bundleIdentifier = bundleIdentifier;
    profile.statusProfile = kApplicationStatusProfile;
    profile.preferenceSchema = PreferenceSchema::application();
    profile.preferenceDomain = kCFPreferencesCurrentApplication;
    profile.doneQuits = true;
    profile.thumbnailExports = { bundleIdentifier, QStringLiteral("nodisk_%1.jpg") };
    return profile;
}
