/*
 * Derives the schema from the older forms' one on first use and returns that same instance
 * afterwards.
 */
#include "indesign/v6/InDesign6Preferences.h"

#include "browser/prefs/OlderFormPreferences.h"

const PreferenceSchema& Application6PreferenceSchema()
{
    static const PreferenceSchema schema = OlderFormPreferenceSchema().withStoredDictionaryRule(
        StoredDictionaryRule::SameEntryCountOnly);
    return schema;
}
