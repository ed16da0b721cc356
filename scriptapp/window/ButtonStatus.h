#pragma once

// Which items of window "Main"'s pop-down menus can be chosen for the table's selection, the
// state of the information panel's path pop-up, and the count text under the table.

#include "scriptapp/engine/picinfo.h"

#include <QString>

#include <span>

namespace scriptapp {

enum class PathPopUpState { disabled, enabled, emptiedAndDisabled };

struct ButtonStatus {
    PathPopUpState pathPopUp = PathPopUpState::disabled;
    QString script; // sets the enabled items of the pop-downs
};

// For the selected display records, in display order.
ButtonStatus ButtonStatusFor(std::span<const picinfo* const> selected);

// The pop-downs' items and the path pop-up set for the display list's selection.
void UpdateButtonStatus();

// "Displaying N pictures; M selected", as the count text field takes it.
QString PictureCountText(SInt32 shown, SInt32 selected);
// "Displaying N pictures; M selected" into the count text field.
void SetPictureCountAndSelectedTextField();

} // namespace scriptapp
