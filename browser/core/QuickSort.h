#pragma once

// The lists' quicksort over an index order: middle pivot, both scans inward, exchanges of
// positions. It is not stable, and ties end in the order it leaves them, so the order of
// equal records is part of what users see. Keys are read once per sort, by the caller, into
// a vector indexed like the records; only the order moves.
//
// The middle pivot splits badly on some orders users have, such as one folder placed twice
// (two ascending runs) or keys rising then falling, which would take quadratic time. A part
// still unsorted after 2·log2(n) levels of partitions is merge-sorted instead (keeping the
// order of its ties as the partitions left it), so no input takes more than n log n; on every
// other input the quicksort's order, ties included, is unchanged.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

// before(a, b): key a belongs before key b in the order wanted.
template <class Key, class Before> class QuickSort {
public:
    QuickSort(std::vector<std::size_t>& order, const std::vector<Key>& keys, Before before)
        : order_(order)
        , keys_(keys)
        , before_(std::move(before))
    {
    }

    void sort(std::int64_t low, std::int64_t high)
    {
        sort(low, high, 2 * int(std::bit_width(order_.size())));
    }

private:
    void sort(std::int64_t low, std::int64_t high, int levelsLeft)
    {
        // The two parts left by a partition are disjoint, so sorting the smaller one first
        // and looping on the larger gives the same result as the recursive form.
        while (low < high) {
            if (levelsLeft-- == 0) {
                mergeSort(low, high);
                return;
            }
            // Keys stay where they are and only the order moves, so this is the pivot's
            // value as taken before partitioning.
            const Key& pivot = keyAt((low + high) / 2);
            std::int64_t i = low;
            std::int64_t j = high;
            while (i <= j) {
                while (before_(keyAt(i), pivot))
                    ++i;
                while (before_(pivot, keyAt(j)))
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

    void mergeSort(std::int64_t low, std::int64_t high)
    {
        std::stable_sort(order_.begin() + low, order_.begin() + high + 1,
            [this](std::size_t a, std::size_t b) { return before_(keys_[a], keys_[b]); });
    }

    const Key& keyAt(std::int64_t position) const { return keys_[order_[std::size_t(position)]]; }

    std::vector<std::size_t>& order_;
    const std::vector<Key>& keys_;
    Before before_;
};

// The order in which the keys' records belong: order[p] is the index of the record that goes
// to position p.
template <class Key, class Before>
std::vector<std::size_t> QuickSortOrder(const std::vector<Key>& keys, Before before)
{
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    if (keys.size() > 1)
        QuickSort<Key, Before>(order, keys, std::move(before))
            .sort(0, std::int64_t(keys.size()) - 1);
    return order;
}

// Moves each record once, along the cycles of the order, without a second list; at(i) is
// the record at position i. The order is used up.
template <class At> void MoveIntoOrder(std::vector<std::size_t>& order, At at)
{
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        auto held = std::move(at(start));
        std::size_t position = start;
        while (order[position] != start) {
            const std::size_t from = order[position];
            at(position) = std::move(at(from));
            order[position] = position;
            position = from;
        }
        at(position) = std::move(held);
        order[position] = position;
    }
}
