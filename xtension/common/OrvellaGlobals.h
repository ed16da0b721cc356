#pragma once

// The XTensions' preference store: the browser's store under the XTension's application id
// (its resource bundle's identifier), with the XTensions' own 117 keys.

#include "browser/prefs/Globals.h"

namespace xtension {

// The first 113 keys of the application's table in its order, some with other defaults, then
// the menu shortcut's "menuKeystrokeType" (F13), "menuKeystrokeUseShift",
// "menuKeystrokeUseOption" and "menuKeystrokeUseControl" (on). A stored dictionary with at
// least one entry gives its value for every key it holds that fits; keys the table lacks are
// dropped.
const PreferenceSchema& XTensionPreferenceSchema();

// Installs the XTensions' schema as the process's, whose defaults answer for missing keys.
class OrvellaGlobals : public Globals {
public:
    explicit OrvellaGlobals(const QString& applicationID);
};

} // namespace xtension
