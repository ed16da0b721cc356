#pragma once

// The main dialog's edit-with pop-up over the remembered applications of the settings image:
// its menu for the selection, and a chosen row opening the selected pictures.

#include <cstdint>

namespace carbon::v301 {

// With the main dialog current: the pop-up's rows (EditWithMenuRows) for the list's
// selection, the remembered applications that are gone dropped from the settings first.
void LoadEditWithApplicationListPopUp(std::int16_t popup);

// With the main dialog current: the row's applications open the selected pictures off the
// main thread (EditWithLaunches; row 1 asks for the application), the one to remember
// added to the list. Each failed opening shows string 52 of the strings list.
void HandleEditWithPopUpSelection(std::int32_t row);

} // namespace carbon::v301
