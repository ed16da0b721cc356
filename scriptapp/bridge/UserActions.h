#pragma once

// The user's actions in window "Main", as the script side hands them over: a code from 500 to
// 528 and two numbers. Each runs its handler, inside the selection bracket when it rebuilds
// the table, then refreshes the window's state (the pop-downs' items, the count text).

#include "platform/carbon/MacTypes.h"

#include <QString>

#include <optional>

namespace scriptapp {

// The codes the script side sends.
enum : SInt32 {
    kActionDoubleClickOption = 500,
    kActionCustomColumn = 501,
    kActionShowMasterPages = 502,
    kActionShowDuplicates = 503,
    kActionStopSearch = 516,
    kActionSelectPopDown = 518,
    kActionRevealPopDown = 519,
    kActionOpenWithPopDown = 520,
    kActionAllowRenaming = 521,
    kActionNameField = 522,
    kActionUpdatePopDown = 523,
    kActionLinkPopDown = 524,
    kActionMovePopDown = 525,
    kActionPathPopUp = 526,
    kActionDimensionsUnit = 527,
    kActionPrintStatus = 528,
};

void HandleUserAction(SInt32 code, SInt32 p1, SInt32 p2);

// 502 and 503: the master-page or duplicates flag set for value 1 and cleared otherwise, the
// table deselected (every record's selected flag cleared with it), rebuilt and sorted.
void HandleUserActionInCheckButton(SInt32 code, SInt32 value);

// What the path pop-up's item names (position p1 from the top of p2 items: the file, then
// each folder above it, the volume last): the file's path with p1 components taken off;
// nothing for a position outside the items.
std::optional<QString> PathPopUpItemPath(const char* posixPath, SInt32 p1, SInt32 p2);

} // namespace scriptapp
