#pragma once

// The version 6 application's preferences: the older forms' 113 keys and defaults
// (browser/prefs/OlderFormPreferences.h), taken from a stored "Preferences" only when it has
// exactly 113 entries (a dictionary of the version 7 application, or of an older one, is
// ignored whole). Each value taken must fit its key; a key the dictionary lacks reads its
// default.

#include "browser/prefs/PreferenceSchema.h"

const PreferenceSchema& Application6PreferenceSchema();
