#pragma once

// XD items' states (4 enabled and shown, 2 disabled, 1 hidden), geometry, focus, lists and
// pop-ups, and the dialog's window.

#include "platform/carbon/WindowManager.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

void Enable1Control(std::int16_t item);
void Disable1Control(std::int16_t item);
void Hide1Control(std::int16_t item);
// The item's rectangle moved by the offsets, set back with redrawing.
void Move1Control(std::int16_t item, std::int16_t horizontal, std::int16_t vertical);
// The item's value (a check box's, a pop-up's row), or `unanswered` when the host gives none.
std::int32_t ItemValue(std::int16_t item, std::int32_t unanswered = -1);
// A check box's or radio button's value is 1.
bool MyIsBtnChecked(std::int16_t item);
// Selects the characters 0 to 32767 of an edit field.
void SelectField(std::int16_t item);
void ForceLoseFocusOnAnyEditField();
// What the XD core has pending drawn, then the window's buffer flushed.
void RedrawDialog(WindowRef window);
// The host's screen group reports a front dialog.
bool IsADialogOpen();
DialogRef MyGetDialogFromWindow(WindowRef window);
void MyGetLocalMouse(Point* point, WindowRef window);
void MyOffSetXRect(xtrect* rect, std::int16_t horizontal, std::int16_t vertical);
// Nothing to do here: zooming rectangles and the event procedure of Navigation dialogs.
void MyZoomRects();
void myNavWindowEventProc(std::int32_t message, void* parameters, void* userData);

// Every row removed, last first; a pop-up's with drawing off meanwhile.
void EmptyList(std::int16_t item);
void MyEmptyPopUp(std::int16_t item);
void DisableAllPopUpRows(std::int16_t item);

} // namespace carbon
