#pragma once

// What differs between the deliverables' information panels, kept as data for each of them.
//
// The version 7 application shows the information table; the XTensions (versions 6 and 7)
// and the version 5 and 6 InDesign applications show the older form with one field per
// attribute. Both forms share the rename in place, the allow-renaming switch, the exported
// image's display, the full-size preview and the refresh; what they do differently:
//
// - reveal in the file manager refuses the missing, embedded and no-disk-file codes of the
//   deliverable's status profile (1, 3, 4 in the applications; 1, 7, 20 in the XTensions);
// - the print marks go to the table's print pull-down, or to the panel's own print pop-up;
// - the units are chosen with one action per item of the table's pull-down, or with one
//   action for the whole units pop-up that stores its selected item's index (the same
//   values);
// - the path pull-down, the preview, the print setting and show in document are the
//   application's, or the host forms of the XTension and the version 6 application.

#include "browser/core/PictureStatus.h"

enum class InfoPanelForm {
    InformationTable, // the version 7 application
    AttributeFields, // the XTensions, the version 5 and 6 applications
};

struct InfoPanelProfile {
    PictureStatusProfile statusProfile;
    InfoPanelForm form;
};

inline constexpr InfoPanelProfile kApplication7InfoPanelProfile { kApplicationStatusProfile,
    InfoPanelForm::InformationTable };
inline constexpr InfoPanelProfile kXTensionInfoPanelProfile { kXTensionStatusProfile,
    InfoPanelForm::AttributeFields };
inline constexpr InfoPanelProfile kApplication6InfoPanelProfile { kApplicationStatusProfile,
    InfoPanelForm::AttributeFields };
