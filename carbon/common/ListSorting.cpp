/*
 * Turns row keys into a sorted order of row indexes, leaving the rows themselves where they are.
 */
#include "carbon/common/ListSorting.h"

#include "browser/core/QuickSortOrder.h"

namespace carbon {
namespace {

int compareKeys(const ListSortKey& a, const ListSortKey& b)
{
    if (a.textual && b.textual)
        return a.textual->compare(*b.textual);
    return a.numeric < b.numeric ? -1 : a.numeric > b.numeric ? 1 : 0;
}

} // namespace

std::vector<std::size_t> SortedRowOrder(const std::vector<ListSortKey>& keys, bool ascending)
{
    return listsort::QuickSortedOrder(keys.size(), [&](std::size_t a, std::size_t b) {
        const int comparison = compareKeys(keys[a], keys[b]);
        // Descending swaps the test and does not reverse the result, so equal keys answer false in
        // both directions.
        return ascending ? comparison < 0 : comparison > 0;
    });
}

} // namespace carbon
