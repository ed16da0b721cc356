#pragma once

// The maker's web site and the user guide of the XTension's resource bundle, opened in the
// user's applications.

namespace carbon {

void LaunchKestrinSite();
void LaunchUserGuide();

} // namespace carbon
