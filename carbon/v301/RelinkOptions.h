#pragma once

// The options of a relink or replace: true at start, changed by the Relink dialog and the
// picture chooser, never saved.

namespace carbon::v301 {

extern bool g_replaceall;
extern bool g_retainattributes;

} // namespace carbon::v301
