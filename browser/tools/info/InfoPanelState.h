#pragma once

// What the information panel's controls show for the selection of the list: no picture, one
// or several. The panel keeps no picture state: every refresh decides this anew from the
// display list.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>

inline constexpr char kNoSelectionLabel[] = "No Selection";
inline constexpr char kMultipleSelectionLabel[] = "Multiple Selection";

struct InfoPanelState {
    bool singlePicture = false; // the preview and the table show the selected picture
    bool selectionLabelShown = false;
    QString selectionLabel; // "No Selection" or "Multiple Selection"
    QString name; // both name fields
    bool nameEditableShown = false;
    bool nameEditableEnabled = false;
    bool nameNoEditShown = false;
    bool fullSizeThumbnailButtonEnabled = false;
    bool exportSingleImageInfoButtonEnabled = false;
    // Show in document, reveal in the file manager and the path pull-down.
    bool documentControlsEnabled = false;
    // The missing picture's name goes into the search panel's name field.
    bool putNameIntoSearchField = false;

    bool operator==(const InfoPanelState&) const = default;
};

// selectionType as GetListSelectionType answers it; selected is the first selected display
// record (ignored unless exactly one is selected). With renaming allowed the name can be
// edited, except that of a missing picture or one without a disk file. For none or several
// the selection label stands in the name's place.
InfoPanelState DecideInfoPanelState(int selectionType, const picinfo& selected, bool allowRenaming,
    bool searchInProgress, const PictureStatusProfile& profile);
