/*
 * Fills the browser profile of an InDesign application: the caller's name and bundle identifier go
 * in as given, the identifier also into the thumbnail exports, and the remaining values are fixed.
 */
#include "indesign/common/ApplicationProfile.h"

BrowserProfile InDesignApplicationProfile(
    const QString& programName, const QString& bundleIdentifier)
{
    BrowserProfile profile;
    profile.programName = programName;
    profile.bundleIdentifier = bundleIdentifier;
    profile.statusProfile = kApplicationStatusProfile;
    profile.preferenceSchema = PreferenceSchema::application();
    profile.preferenceDomain = kCFPreferencesCurrentApplication;
    profile.doneQuits = true;
    profile.thumbnailExports = { bundleIdentifier, QStringLiteral("nodisk_%1.jpg") };
    return profile;
}
