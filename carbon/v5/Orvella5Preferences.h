#pragma once

// Version 5's two preference stores: the 15220-byte record's layout, and the schema of its
// dictionary of 113 values (the application's keys without the 13 of its own, with version
// 5's defaults), taken from disk only when it holds exactly 113 entries.

#include "browser/prefs/PreferenceSchema.h"
#include "carbon/common/PreferenceLayout.h"

namespace carbon::v5 {

const PrefLayout& Orvella5PreferenceLayout();
const PreferenceSchema& Orvella5PreferenceSchema();

} // namespace carbon::v5
