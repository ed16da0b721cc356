#pragma once

// The key of a version 4.01 record for a column option: version 5's numbers, and the texts of
// its own attribute texts as the system's comparison takes them, case and all.

#include "carbon/common/DisplayListSort.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v401 {

ListSortKey GetSortString(const v5::picinfo& record, std::int16_t option);

} // namespace carbon::v401
