#pragma once

// The version 5 scan of the current layout into the picture lists: the boxes in the walk's
// order (DocumentWalk.h), the Drop Shadow XTension's boxes noted in the shadow list, one
// record per picture box filled while the files of the boxes after it are read, progress every
// 20 rows on the main dialog's bar, a cancel keeping the rows made; then the rows of shadow
// boxes without a disk file left out.

#include "carbon/common/PictureLists.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/ScanForm.h"

namespace carbon::v5 {

inline PictureLists<picinfo>& Lists()
{
    return PicLists<picinfo>();
}

// Fills the full list, allocated for the counted pictures (InitializePictureListsInMemory);
// it holds no more rows than it has room for.
void BuildFullPictureList(const ScanForm& form = Version5ScanForm());

} // namespace carbon::v5
