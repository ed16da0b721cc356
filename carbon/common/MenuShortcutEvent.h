#pragma once

// The idle-time test of the keyboard shortcut: the host's current key event against the
// stored shortcut; nothing while a dialog is up or no document is open.

namespace carbon {

void CatchOrvellaMenuShortcutEvent();

} // namespace carbon
