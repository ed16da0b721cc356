#pragma once

// The link panel's picture chooser: the host's get-file dialog, for a missing picture with a
// custom area whose check box says whether every occurrence of the file follows the relink.

#include "carbon/v5/PictureRecord.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

enum ChooserKind : std::int16_t {
    kChooseMissingPicture = 0,
    kChooseReplacement = 1,
};

struct ChooserRequest {
    std::int16_t kind = kChooseMissingPicture;
    picinfo picture;
};

// noErr and the first file chosen, userCanceledErr when none was, or the dialog's failure.
OSErr NavGetPicture(const ChooserRequest& request, FSSpec* chosen);

// The get-file dialog's calls for the request (the client data).
void NavGetPictureEventProc(xtnavcallbackrec* callback, void* request);
// A mouse-down in the custom area: the check box under it is flipped.
void HandleNavCustomMouseDown(xtnavcallbackrec& callback, const ChooserRequest& request);

} // namespace carbon::v5
