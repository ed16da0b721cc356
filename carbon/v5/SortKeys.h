#pragma once

// The key of a version 5 record for a column option, as the list sorts by it.

#include "carbon/common/DisplayListSort.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v5 {

// A number for the numeric options (a cell not valid sorts at its state - 100, before every
// real value; an unknown date at 1 January 1980, every date 2^31 s down; master pages 100
// below the pages), the text of the text options, an empty text for the options without a key.
ListSortKey GetSortKey(const picinfo& record, std::int16_t option);

// A text's key as the lists compare it, in Mac OS Roman (of a text held as UTF-8 the letters
// Mac OS Roman has), case-folded first unless asked not to be.
ListSortKey TextSortKey(const LocalString& value, bool caseFolded = true);

} // namespace carbon::v5
