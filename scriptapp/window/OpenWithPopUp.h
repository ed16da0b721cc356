#pragma once

// The open-with pop-down of window "Main": "Open with", the selected picture's own
// application, "Other..." and the applications opened with before.

#include <QString>

namespace scriptapp {

inline const QString kOpenWithPopDown = QStringLiteral("MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON");

// Rebuilds the menu for the current selection; entries whose applications are gone leave the
// list first (that build still shows the separator when any were listed).
void LoadEditWithApplicationListPopUp();

} // namespace scriptapp
