/*
 * Maps the selection type, the first selected record and the renaming and search flags to one
 * value that describes every control, with no side effects. Fields not set here keep the defaults
 * of the struct, which are hidden, disabled or empty.
 */
#include "browser/tools/info/InfoPanelState.h"

#include "browser/core/ListRoutines.h"

InfoPanelState DecideInfoPanelState(int selectionType, const picinfo& selected, bool allowRenaming,
    bool searchInProgress, const PictureStatusProfile& profile)
{
    InfoPanelState state;
    state.documentControlsEnabled = selectionType != kNoSelection;
    if (selectionType != kSingleSelection) {
        state.selectionLabelShown = true;
        state.selectionLabel = QLatin1String(
            selectionType == kNoSelection ? kNoSelectionLabel : kMultipleSelectionLabel);
        // Both name fields stay hidden here.
        state.nameNoEditShown = false; // the label stands in the name's place
        return state;
    }
    const bool missing = selected.status == profile.missing;
    state.singlePicture = true;
    state.name = selected.name;
    state.nameEditableShown = allowRenaming;
    state.nameEditableEnabled = allowRenaming && !missing && selected.hasDiskFile != 0;
    state.nameNoEditShown = !allowRenaming;
    state.fullSizeThumbnailButtonEnabled = true;
    state.exportSingleImageInfoButtonEnabled = true;
    // Held back during a search, so that the search field's name is not replaced while it runs.
    state.putNameIntoSearchField = missing && !searchInProgress;
    return state;
}
