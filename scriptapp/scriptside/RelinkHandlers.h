#pragma once

// The script side's handlers of window "Relink": the search's Relink button of window "Main"
// opens it filled by the engine; its Relink button hands the check boxes over and relinks,
// Cancel closes it.

namespace osa {
class Window;
}

namespace scriptapp::scriptside {

void AttachRelinkHandlers(osa::Window& main, osa::Window& relink);
void DetachRelinkHandlers(osa::Window& main, osa::Window& relink);

} // namespace scriptapp::scriptside
