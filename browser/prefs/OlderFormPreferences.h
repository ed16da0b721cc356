#pragma once

// What the preference stores of the older forms of the browser (the XTensions', the version 5
// and 6 applications') share: the application's table without the keys of its newer tools,
// and the defaults they all give otherwise.

#include "browser/prefs/PreferenceSchema.h"

#include <QVariantMap>

// TIFF and EPS reading off, the double click showing the picture in the document, wider
// columns (60, 36, 160, 60, 75, 55, 70, 125, 90, 70, 70, 80, 70, 100), the other missing
// pictures searched without subfolders and a window of 1022 × 822.
QVariantMap OlderFormPreferenceDefaults();

// The application's table without the newer keys, with the older defaults: 113 keys in the
// application's order.
PreferenceSchema OlderFormPreferenceSchema();
