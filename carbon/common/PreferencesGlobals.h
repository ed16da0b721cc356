#pragma once

// The preference dictionary of a version that has one (version 5): its values, named by the
// version's schema, kept in the Core Foundation preferences of the XTension's bundle
// identifier under "Preferences". A stored dictionary is taken as the schema's rule allows,
// every value that does not fit its key reading the key's default.

#include <QVariantMap>

namespace carbon {

void LoadPreferencesGlobals();
// Stores the dictionary, pending until the next synchronisation.
void SavePreferencesGlobalsToDisk();
// Stores it and synchronises.
void SaveAllGlobalsToDisk();
QVariantMap GetPreferencesValue();

} // namespace carbon
