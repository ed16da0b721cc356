#include "browser/tools/links/SelectionTotals.h"

#include <gtest/gtest.h>

namespace {

picinfo record(qint64 status, bool selected)
{
    picinfo r;
    r.status = status;
    r.hasDiskFile = PictureStatusHasDiskFile(status, kApplicationStatusProfile);
    r.selected = selected;
    return r;
}

TEST(SelectionTotals, CountsTheSelectedByWhatTheyLink)
{
    // OK, missing, modified, embedded, no disk file, an unknown code, and an unselected one.
    const std::vector<picinfo> records { record(0, true), record(1, true), record(2, true),
        record(3, true), record(4, true), record(9, true), record(1, false) };
    EXPECT_EQ(SelectedRowsTotals(records, kApplicationStatusProfile),
        (SelectionTotals { 6, 1, 1, 1, 2, 1 }));
}

} // namespace
