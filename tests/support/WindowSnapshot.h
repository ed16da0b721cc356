#pragma once

// Everything a script can change in the script facility's windows, one line per view, for
// comparing the windows before and after.

#include <QString>

namespace osa {
class WindowModel;
}

namespace testsupport {

QString WindowSnapshot(const osa::WindowModel& windows);

} // namespace testsupport
