#pragma once

// The engine's class for scripts ("call method … of class "KestrinClass""), registered with
// the scripting facility's class registry.

namespace scriptapp {

// "DisplayIcon:which:": the selected search match's icon, 256 by 256, into the image view given
// first (cleared when no match is selected).
// "createSeparatorItem:": adds a separator at the end of the pop-up button given as the one
// parameter; anything that is not a pop-up button of the windows is left alone.
void RegisterKestrinClass();

} // namespace scriptapp
