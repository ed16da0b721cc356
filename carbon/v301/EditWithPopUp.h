#pragma once

// The main dialog's edit-with pop-up over the selection and the remembered applications of the
// settings image: its rows rebuilt before it shows, and a chosen row opening the selected
// pictures.

#include <cstdint>

namespace carbon::v301 {

// The rows for the selection; remembered applications that are gone are dropped first.
void LoadEditWithApplicationListPopUp();
// Row 0 each picture's own application, row 1 one the user chooses, row 3 on a remembered
// one, opened off the main thread; the application used is remembered. Each failed opening
// shows string 52 of the strings list.
void HandleEditWithPopUpSelection(std::int16_t row);

} // namespace carbon::v301
