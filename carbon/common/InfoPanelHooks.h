#pragma once

// What the main dialog asks of the information panel, which is the version's: filled again
// when the selection changes, and the reveal and show actions of the list's double click.
// Each is null until the panel opens.

namespace carbon {

struct InfoPanelHooks {
    void (*displaySelectedRow)() = nullptr;
    void (*reveal)() = nullptr;
    void (*showInDocument)() = nullptr;
};

InfoPanelHooks& LeftPlacardHooks();

} // namespace carbon
