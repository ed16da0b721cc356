/*
 * Carries out the select menu's choices on the picture table. Selecting by a shared attribute
 * works in two passes: every display row's text is first compared with that of the first selected
 * row, and only then is the selection changed, so the changes cannot affect the comparison.
 * Without a selected row there is nothing to compare with, and the selection stays as it is.
 */
#include "scriptapp/bridge/SelectPopUp.h"

#include "platform/carbon/TextUtils.h"
#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <algorithm>
#include <vector>

namespace scriptapp {
namespace {

CompareStringKey attributeKey(SInt16 attribute, SInt32 row)
{
    Str255 text;
    GetPictureAttributeString(attribute, G_DISPLAYPICLIST.record(row), text);
    return CompareStringKey(text);
}

void selectSharing(SInt16 attribute)
{
    CompleteFullListRows();
    SInt32 first = -1;
    GetListFirstSelectionExtended(first);
    if (first < 0)
        return;
    const CompareStringKey reference = attributeKey(attribute, first);
    const SInt32 rows = DisplayListRowCount();
    std::vector<bool> matches(static_cast<std::size_t>(rows));
    for (SInt32 row = 0; row < rows; ++row)
        matches[std::size_t(row)] = attributeKey(attribute, row).compare(reference) == 0;
    G_SUPPRESSMAINLISTEVENTS = true;
    for (SInt32 row = 0; row < rows;) {
        if (!matches[std::size_t(row)]) {
            ++row;
            continue;
        }
        // Neighbouring matches go out as one call: matches in rows 0, 1 and 3 give (0, 2) and then
        // (3, 1).
        SInt32 run = 1;
        while (row + run < rows && matches[std::size_t(row + run)])
            ++run;
        SetListMultiSelectExtending(kPictureList, kMainWindow, row, run);
        row += run;
    }
    // Cleared before the forced report, so that table events are on again when it is made.
    G_SUPPRESSMAINLISTEVENTS = false;
    ForceSelectionChangedOnList();
}

} // namespace

void HandleSelectPopUpMenuSelection(SInt32 parameter)
{
    switch (parameter) {
    case 0:
        if (const SInt32 rows = DisplayListRowCount(); rows > 0)
            SetListMultiSelectExtending(kPictureList, kMainWindow, 0, rows);
        return;
    case 1:
        SetListSelectionExtended(-1);
        return;
    case 3:
        return;
    default:
        // Outside the attributes' 16-bit numbers every text is empty, as it is for 18 and on.
        selectSharing(SInt16(std::clamp<SInt32>(parameter - 4, -1, 18)));
    }
}

} // namespace scriptapp
