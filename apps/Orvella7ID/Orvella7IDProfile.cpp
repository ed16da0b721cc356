#include "apps/Orvella7ID/Orvella7IDProfile.h"

BrowserProfile Orvella7IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile;
    profile.programName = QStringLiteral("Orvella7ID");
    profile.bundleIdentifier = bundleIdentifier;
    profile.statusProfile = kApplicationStatusProfile;
    profile.preferenceSchema = PreferenceSchema::application();
    profile.preferenceDomain = kCFPreferencesCurrentApplication;
    profile.userGuideResource = QStringLiteral("Orvella7UserGuide");
    profile.doneQuits = true;
    profile.thumbnailExports = { bundleIdentifier, QStringLiteral("nodisk_%1.jpg") };
    return profile;
}
