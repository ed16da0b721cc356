#pragma once

// The Control Manager over the host's Qt widgets: a ControlRef is the widget of an XD item
// (named "item<id>"), a tab control's panes are its pages. Font styles set the widget's font,
// colours and alignment; a user item draws the image it is given as its content.

#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/WindowManager.h"

class QImage;

using ControlRef = struct OpaqueControlRef*;

enum : SInt16 {
    kControlUseFaceMask = 0x0002,
    kControlUseSizeMask = 0x0004,
    kControlUseForeColorMask = 0x0010,
    kControlUseBackColorMask = 0x0020,
    kControlUseJustMask = 0x0040,
};
enum : SInt16 { normal = 0, bold = 1 };
enum : SInt16 { teFlushDefault = 0, teCenter = 1, teFlushRight = -1 };

struct ControlFontStyleRec {
    SInt16 flags = 0;
    SInt16 size = 0;
    SInt16 style = normal;
    SInt16 just = teFlushDefault;
    RGBColor foreColor;
    RGBColor backColor;
};

ControlRef ControlRefOfQWidget(QWidget* widget);
QWidget* QWidgetOfControlRef(ControlRef control);

// The window's content as a control.
ControlRef GetRootControl(WindowRef window);
// The nearest control of that id within `within` (breadth first); null for none.
ControlRef FindControlByID(ControlRef within, SInt32 id);
// Pane `index` (from 1) of a tab control; null for none.
ControlRef GetTabPane(ControlRef tab, UInt16 index);

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec& style);
void Draw1Control(ControlRef control);
// A user item's content: the image drawn at its top left corner (a null image erases it).
void SetControlContentImage(ControlRef control, const QImage& image);
