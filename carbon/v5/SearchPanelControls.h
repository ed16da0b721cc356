#pragma once

// The search panel's items and what the relink's follow-up also shows in it: the panel made
// current for a scope, its chasing arrows and its scope pop-up.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

namespace searchItem {
enum : std::int16_t {
    Name = 2,
    Find = 3,
    Scope = 5,
    Found = 6,
    Arrows = 11,
    Relink = 13,
    Reveal = 14,
    Open = 15,
    StopAfterLabel = 16,
    StopAfter = 17,
    Status = 19,
    Path = 20,
    Preview = 22,
    PictureName = 23,
    Icon = 25,
    MatchName = 26,
    Retain = 27,
    EveryOccurrence = 28,
    PathLabel = 29,
    Close = 30,
    LookUp = 39,
    Subfolders = 40,
};
} // namespace searchItem

extern std::int32_t G_SEARCHDIALOGID; // 0 until the host made the panel
extern XTWindowRef G_SEARCHWINDOWPTR;

// The root-folder row of a table of n volumes; the row after it asks for one.
std::int32_t rootFolderRow(std::int32_t volumes);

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

// The current dialog's user item shown with the arrows' next frame (G_CHASINGARROWINDEX), or
// erased and hidden.
void DrawChasingArrowsFrame(std::int16_t item);
void EraseChasingArrows(std::int16_t item);

// The volumes read by index into the current dialog's pop-up: the scope menu's all-volumes row
// titled by that string, its separator and the names; a stored choice of the separator or
// past the names becomes all volumes.
void LoadIndexedVolumesPopUp(std::int16_t item, std::int16_t allVolumesString);

// With the panel current.
void AnimateChasingArrows();
void DeleteChasingArrows();
void LoadVolumesPopUp();

} // namespace carbon::v5
