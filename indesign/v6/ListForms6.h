#pragma once

// The version 6 application's forms of the list and grid routines: the XTensions' display
// list, count text and thumbnails per row, the browser's grid boxes with the XTensions' red
// frame and name, a list selection change ignored while the grid is shown, a view switch
// allowed during a search, and grid clicks that take the modifier keys physically held (the
// key map's Command and Shift) rather than the click's, and nothing once the button is up.

#include "browser/window/ListForms.h"

ListForms Application6ListForms();
