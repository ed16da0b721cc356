#pragma once

// The Window Manager over the host's Qt windows: a WindowRef is the window's QWidget, a
// dialog's reference is its window's. Coordinates are QuickDraw's: v down, h across, local to
// the window's content.

#include "platform/carbon/MacTypes.h"

using WindowRef = struct OpaqueWindowPtr*;
using DialogRef = WindowRef;

class QWidget;

WindowRef WindowRefOfQWidget(QWidget* window);
QWidget* QWidgetOfWindowRef(WindowRef window);

DialogRef GetDialogFromWindow(WindowRef window);

// Where the mouse is (as KeyMap.h last saw it), local to the window; (0, 0) for no window.
Point GetWindowMouseLocation(WindowRef window);

// Draws what is pending in the window now.
void QDFlushPortBuffer(WindowRef window);
