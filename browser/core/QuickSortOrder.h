#pragma once

// The lists' quicksort, as every deliverable sorts its display list: middle pivot, both scans
// inward, whole records exchanged. It is not stable, and ties end in the order it leaves them,
// so the order of equal records is part of what users see. Here it works on an order of
// record indexes whose keys were made once, before the sort; the records then move once each.
//
// The middle pivot splits badly on some orders users have, such as one folder placed twice
// (two ascending runs) or keys rising then falling, which would take quadratic time. A part
// still unsorted after 2·log2(n) levels of partitions is merge-sorted instead (keeping the
// order of its ties as the partitions left it), so no input takes more than n log n; on every
// other input the quicksort's order, ties included, is unchanged.

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace listsort {

// before(a, b): the record first at index a belongs before the one first at index b.
template <typename Before> class QuickSortOrder {
public:
    QuickSortOrder(std::vector<std::size_t>& order, Before before)
        : order_(order)
        , before_(std::move(before))
    {
    }

    // Sorts order[low..high]. The two parts left by a partition are disjoint, so sorting the
    // smaller one first and looping on the larger gives the same result as the recursive form
    // in either sequence.
    void sort(qint64 low, qint64 high) { sort(low, high, 2 * std::bit_width(order_.size())); }

private:
    void sort(qint64 low, qint64 high, int levelsLeft)
    {
        while (low < high) {
            if (levelsLeft-- == 0) {
                std::stable_sort(order_.begin() + low, order_.begin() + high + 1, before_);
                return;
            }
            // Keys stay with their records and only the order moves, so this is the pivot's
            // key as taken before partitioning.
            const std::size_t pivot = at((low + high) / 2);
            qint64 i = low;
            qint64 j = high;
            while (i <= j) {
                while (before_(at(i), pivot))
                    ++i;
                while (before_(pivot, at(j)))
                    --j;
                if (i <= j) {
                    std::swap(order_[std::size_t(i)], order_[std::size_t(j)]);
                    ++i;
                    --j;
                }
            }
            if (j - low < high - i) {
                sort(low, j, levelsLeft);
                low = i;
            } else {
                sort(i, high, levelsLeft);
                high = j;
            }
        }
    }

    std::size_t at(qint64 position) const { return order_[std::size_t(position)]; }

    std::vector<std::size_t>& order_;
    Before before_;
};

// The order of count records after the quicksort: position p then holds the record first at
// index order[p].
template <typename Before>
std::vector<std::size_t> QuickSortedOrder(std::size_t count, Before before)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    if (count > 1)
        QuickSortOrder<Before>(order, std::move(before)).sort(0, qint64(count) - 1);
    return order;
}

// Moves each record once, along the cycles of the order, so that position p holds the record
// first at order[p]: hold(p) takes the record at p aside, move(to, from) moves one, and
// put(p) puts the one held at p. The order is consumed.
template <typename Hold, typename Move, typename Put>
void MoveAlongOrder(std::vector<std::size_t>& order, Hold hold, Move move, Put put)
{
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        hold(start);
        std::size_t position = start;
        while (order[position] != start) {
            const std::size_t from = order[position];
            move(position, from);
            order[position] = position;
            position = from;
        }
        put(position);
        order[position] = position;
    }
}

} // namespace listsort
