/*
 * Ties the shared preference dictionary to the running version: loading installs the version's
 * schema before it reads, and saving stores the dictionary under the same bundle identifier that
 * is then synchronised.
 */
#include "carbon/common/PreferencesGlobals.h"

#include "browser/prefs/Globals.h"
#include "carbon/common/CarbonGlobals.h"

namespace carbon {

namespace {

QString applicationID()
{
    return QString::fromLatin1(Version().bundleIdentifier);
}

Globals versionGlobals()
{
    return Globals(Version().preferenceDictionary(), applicationID());
}

} // namespace

void LoadPreferencesGlobals()
{
    // Single values read for keys the dictionary lacks are the version's defaults.
    Globals::setPreferenceSchema(Version().preferenceDictionary());
    versionGlobals().loadPreferencesGlobals();
}

void SavePreferencesGlobalsToDisk()
{
    versionGlobals().savePreferencesGlobalsToDisk();
}

void SaveAllGlobalsToDisk()
{
    // Stored before synchronising, since the synchronisation carries out what is pending at that
    // moment.
    SavePreferencesGlobalsToDisk();
    CFPreferencesAppSynchronize(applicationID());
}

QVariantMap GetPreferencesValue()
{
    return Globals::getPreferencesValue();
}

} // namespace carbon
