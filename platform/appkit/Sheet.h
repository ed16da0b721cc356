#pragma once

// Sheets: a window shown window-modally on another window, whose end is reported to a
// completion with a response code. The call does not wait.

#include "platform/appkit/ModalResponse.h"

#include <functional>

class QWidget;

namespace appkit {

// Shows sheet window-modally on parent's window (the sheet becomes a window of it) and
// returns at once. completion runs exactly once with the code of endSheet, or with
// ModalResponseCancel when the sheet is closed, hidden or destroyed first. False, and
// nothing shown, when either widget is missing, they are the same, or the sheet is up
// already. Main thread only.
bool beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion);

// Hides the sheet, then runs its completion with the code. Nothing when it is not up.
void endSheet(QWidget* sheet, int code);

// True while the sheet is up (begun and not yet ended).
bool isSheetUp(const QWidget* sheet);

} // namespace appkit
