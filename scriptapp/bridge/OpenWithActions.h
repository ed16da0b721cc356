#pragma once

// The open-with pop-down's choices (action 520, the item number less 2) and the launches
// behind them.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/MacTypes.h"

#include <optional>

namespace scriptapp {

// 0 each selected picture with its own application, then that of the last selected one is
// listed; 1 with an application the user picks, which is listed first; p of 3 and more with
// list entry p - 3. Only pictures that link a file and are not missing are opened.
void HandleEditWithPopUpSelection(SInt32 parameter);

// Opens the one document with the application; a failure is told in a note alert.
void MyLaunchApplication(const FSSpec& application, const char* documentPath);

// An application the user chooses (a desktop entry or an "app" bundle); nothing on a cancel.
std::optional<FSSpec> NavPickApplication();

} // namespace scriptapp
