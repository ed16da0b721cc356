#pragma once

// The text of every attribute of a version 4.01 picture record: version 5's, but for the words
// that come from the strings list 25200 (formats, models, statuses, units, print status, a
// missing application) and the attributes it leaves empty.

#include "carbon/v5/PictureRecord.h"

namespace carbon::v401 {

// Empty for an attribute outside 0 to 31.
void GetPictureAttributeString(
    std::int16_t attribute, const v5::picinfo& record, LocalString& text);

// Whether the system's comparison finds the two texts the same.
bool StringsAreEqual(ConstStr255Param a, ConstStr255Param b);

} // namespace carbon::v401
