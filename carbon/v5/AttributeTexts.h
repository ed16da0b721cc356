#pragma once

// The text of every attribute of a version 5 picture record, as the list, the select-same
// comparison, the sort keys of the text columns and the export show it.

#include "carbon/v5/PictureRecord.h"

namespace carbon::v5 {

// Empty for an attribute outside 0 to 31.
void GetPictureAttributeString(std::int16_t attribute, const picinfo& record, LocalString& text);

// The resolution over the larger scale (by magnitude: a flipped picture's scale is negative),
// rounded, followed by the unit; "-" when the scales are 0.
QString EffectiveResolutionText(const picinfo& record, const QString& unit);

} // namespace carbon::v5
