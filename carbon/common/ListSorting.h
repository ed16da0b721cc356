#pragma once

// Sorting the display list by the stored column's option: the lists' quicksort over keys read
// once per sort (browser/core/QuickSort.h). A key is a signed number or a text compared
// ignoring case; whole records move into their places.

#include "browser/core/QuickSort.h"
#include "carbon/common/PictureLists.h"

#include <QString>

namespace carbon {

inline constexpr std::int64_t kSortAscending = 1;

struct ListSortKey {
    bool isNumber = false;
    std::int64_t number = 0;
    QString text; // case-folded

    static ListSortKey ofNumber(std::int64_t number) { return { true, number, {} }; }
    static ListSortKey ofText(const QString& text) { return { false, 0, text.toCaseFolded() }; }
};

// Numbers before texts; then by value.
int CompareListSortKeys(const ListSortKey& a, const ListSortKey& b);

// Ascending for order 1, descending for any other; keyOf(record) gives a record's key.
template <class Record, class KeyOf>
void SortPictureList(PictureList<Record>& list, std::int64_t order, KeyOf keyOf)
{
    std::vector<ListSortKey> keys;
    keys.reserve(std::size_t(list.count()));
    for (std::int32_t row = 0; row < list.count(); ++row)
        keys.push_back(keyOf(list[row]));
    const bool ascending = order == kSortAscending;
    std::vector<std::size_t> moves
        = QuickSortOrder(keys, [ascending](const ListSortKey& a, const ListSortKey& b) {
              const int comparison = CompareListSortKeys(a, b);
              return ascending ? comparison < 0 : comparison > 0;
          });
    MoveIntoOrder(moves, [&list](std::size_t i) -> Record& { return list[std::int32_t(i)]; });
    list.reordered();
}

} // namespace carbon
