#pragma once

// A picture list sorted in place by a key of each record, read once per sort: the order the
// lists' quicksort gives (ListSorting.h), then each record moved once into its place.

#include "browser/core/QuickSortOrder.h"
#include "carbon/common/ListSorting.h"
#include "carbon/common/PictureLists.h"

#include <optional>

namespace carbon {

inline constexpr std::int64_t kSortAscending = 1;

// Ascending for order 1, descending for any other; keyOf(record) gives a record's key.
template <class Record, class KeyOf>
void SortPictureList(PictureList<Record>& list, std::int64_t order, KeyOf keyOf)
{
    std::vector<ListSortKey> keys;
    keys.reserve(std::size_t(list.count()));
    for (std::int32_t row = 0; row < list.count(); ++row)
        keys.push_back(keyOf(list[row]));
    std::vector<std::size_t> moves = SortedRowOrder(keys, order == kSortAscending);
    keys.clear();
    std::optional<Record> held;
    listsort::MoveAlongOrder(
        moves, [&](std::size_t p) { held.emplace(std::move(list[std::int32_t(p)])); },
        [&](std::size_t to, std::size_t from) {
            list[std::int32_t(to)] = std::move(list[std::int32_t(from)]);
        },
        [&](std::size_t p) { list[std::int32_t(p)] = std::move(*held); });
    list.reordered();
}

} // namespace carbon
