#pragma once

// Views as object specifiers, the form in which "call method" hands a class method a view:
// popup button "P" of box "B" of window "Main", by name, with the class codes of
// docs/window-scripts.md.

#include "platform/appleevents/AEDesc.h"

namespace osa {

class View;
class WindowModel;

AEDesc ViewSpecifier(const View& view);
// Null when the specifier names no view of the windows.
View* FindView(const AEDesc& specifier, const WindowModel& windows);

} // namespace osa
