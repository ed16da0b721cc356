#pragma once

// The display list's quicksort as the Carbon-era lists sort it: each row's key, a number or a
// text as GetSortString gives it, made once before the sort; the order the browser's quicksort
// leaves them in, ties included (browser/core/QuickSortOrder.h). Numbers compare as signed
// 32-bit numbers, texts by the system's comparison (CompareString).

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/TextUtils.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace carbon {

struct ListSortKey {
    static ListSortKey number(SInt32 value) { return { value, std::nullopt }; }
    static ListSortKey text(ConstStr255Param value) { return { 0, CompareStringKey(value) }; }

    SInt32 numeric = 0;
    std::optional<CompareStringKey> textual; // none for a number
};

// Position p of the sorted rows holds the row first at order[p]: ascending, or descending.
// Every key must be of one kind, as a column's are.
std::vector<std::size_t> SortedRowOrder(const std::vector<ListSortKey>& keys, bool ascending);

} // namespace carbon
