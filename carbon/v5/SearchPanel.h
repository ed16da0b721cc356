#pragma once

// The missing-picture search panel (dialog 25211, page 1 of the main dialog's panel area):
// a name to find, where to look, the files found, and the relink of the selected picture to
// the chosen one.

#include "platform/carbon/FSSpec.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

extern std::int32_t G_SEARCHDIALOGID; // 0 until the host made the panel
extern XTWindowRef G_SEARCHWINDOWPTR;

XTError SearchWap(void* cbparam);

// The panel made the host's current dialog for a scope (nothing when there is no panel).
class SearchDialogScope {
public:
    SearchDialogScope();
    ~SearchDialogScope();
    SearchDialogScope(const SearchDialogScope&) = delete;
    SearchDialogScope& operator=(const SearchDialogScope&) = delete;

private:
    std::int32_t previous_ = 0;
};

// With the panel current.
void AnimateChasingArrows();
void DeleteChasingArrows();
void LoadVolumesPopUp();
void UpdateFindButtons();
void HandleClickOnFindButton();

// Opens the files with their applications, the first failure ending it: noErr, paramErr for
// no files, fnfErr for a file gone, or the failure of the open.
OSErr FinderLaunch(std::int32_t count, const FSSpec* files);

} // namespace carbon::v5
