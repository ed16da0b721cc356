#pragma once

// The main dialog's progress bar (item 4, shown over the status text 206) and the cancel of
// the run it shows: Ctrl+. or Esc pressed while it runs cancels the run, once for all who ask.
// Each routine makes the main dialog current and the previous dialog current again.

#include <cstdint>

namespace carbon {

// Starts a run: item 206 hidden, the window redrawn, the bar shown.
void EnableProgressBar(std::int16_t item);
// Sets the bar's maximum and value and draws it; true once the run is cancelled.
bool UpdateProgressBar(std::int16_t item, std::int32_t maximum, std::int32_t value);
// Ends the run: the bar hidden, item 206 shown, the window redrawn.
void HideProgressBar(std::int16_t item);
// True once the run is cancelled (outside a run: a cancel key pressed since the last ask).
bool IsProgressBarCanceled();

} // namespace carbon
