#pragma once

// The texts of a version 3.01 picture record's attributes: 4.01's, but with the words of its
// own strings list 25200 (formats, colours, statuses, units, print status, a missing
// application) and its not-available texts.

#include "carbon/v5/PictureRecord.h"

namespace carbon::v301 {

// A cell in state 1 " – ", 2 " ? ", 3 string 94; any other state nothing.
void GetNotOKStatusPictureAttributeString(std::int16_t state, LocalString& text);

// Empty for an attribute outside the record.
void GetPictureAttributeString(
    std::int16_t attribute, const v5::picinfo& record, LocalString& text);

} // namespace carbon::v301
