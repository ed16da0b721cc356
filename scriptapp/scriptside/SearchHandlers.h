#pragma once

// The script side's handlers of the search controls of window "Main": Find hands the typed
// name over (value 1) and sends 512; the volumes and stop-after pop-ups send 517 and 516 with
// their row; Reveal and Open send 514 and 515; the result list reports its row (from 1, 0 for
// none).

namespace osa {
class Window;
}

namespace scriptapp::scriptside {

void AttachSearchHandlers(osa::Window& main);
void DetachSearchHandlers(osa::Window& main);

} // namespace scriptapp::scriptside
