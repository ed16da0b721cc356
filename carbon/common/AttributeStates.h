#pragma once

// What a picture record's cell shows when its state says its value cannot be shown. Every
// Carbon-era record keeps a 16-bit state per cell: 0 valid, 1 not applicable, 2 unknown, 3 not
// yet read or unreadable; each deliverable has its own texts for the last three.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <string_view>

namespace carbon {

// Mac OS Roman texts for states 1, 2 and 3.
struct AttributeStateTexts {
    std::string_view notApplicable;
    std::string_view unknown;
    std::string_view notRead;
};

// The state's text into the out text; any other state leaves it as it was.
void GetNotOKStatusPictureAttributeString(
    SInt16 state, StringPtr text, const AttributeStateTexts& texts);

} // namespace carbon
