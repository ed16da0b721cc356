#pragma once

// The engine's class for scripts ("call method … of class "KestrinClass""), registered with
// the scripting facility's class registry.

namespace scriptapp {

// "createSeparatorItem:": adds a separator at the end of the pop-up button given as the one
// parameter; anything that is not a pop-up button of the windows is left alone.
void RegisterKestrinClass();

} // namespace scriptapp
