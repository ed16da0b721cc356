#pragma once

// The lists' quicksort, as every deliverable sorts its display list: middle pivot, both scans
// inward, whole records exchanged. It is not stable, and ties end in the order it leaves them,
// so the order of equal records is part of what users see. Here it works on an order of
// record indexes whose keys were made once, before the sort; the records then move once each.
// The indexes may travel with their keys, so the partitions read keys in sequence rather
// than one record's key at a time from wherever it lies: the same comparisons and exchanges.
//
// Long parts are sorted on threads of their own: before(a, b) must be safe to call from
// several at once.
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
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace listsort {

// before(a, b): element a belongs before element b.
template <typename Element, typename Before> class QuickSort {
public:
    QuickSort(std::span<Element> elements, Before before)
        : elements_(elements)
        , before_(std::move(before))
    {
    }

    void sort()
    {
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        if (elements_.size() > 1)
            sort(0, qint64(elements_.size()) - 1, 2 * std::bit_width(elements_.size()),
                int(std::bit_width(threads)) - 1);
    }

private:
    // A part at least this long may be sorted on a thread of its own.
    static constexpr qint64 kPartPerThread = 8192;

    // The two parts left by a partition are disjoint, so sorting the smaller one first and
    // looping on the larger gives the same result as the recursive form in either sequence,
    // and so does sorting the smaller one on another thread: up to splitsLeft times over, a
    // long part is.
    void sort(qint64 low, qint64 high, int levelsLeft, int splitsLeft)
    {
        std::vector<std::jthread> parts; // joined before the caller reads the elements
        while (low < high) {
            if (levelsLeft-- == 0) {
                std::stable_sort(elements_.begin() + low, elements_.begin() + high + 1, before_);
                return;
            }
            // The pivot's key as taken before partitioning.
            const Element pivot = at((low + high) / 2);
            qint64 i = low;
            qint64 j = high;
            while (i <= j) {
                while (before_(at(i), pivot))
                    ++i;
                while (before_(pivot, at(j)))
                    --j;
                if (i <= j) {
                    std::swap(elements_[std::size_t(i)], elements_[std::size_t(j)]);
                    ++i;
                    --j;
                }
            }
            qint64 partLow = i;
            qint64 partHigh = high;
            if (j - low < high - i) {
                partLow = low;
                partHigh = j;
                low = i;
            } else {
                high = j;
            }
            if (splitsLeft > 0 && partHigh - partLow + 1 >= kPartPerThread) {
                --splitsLeft;
                parts.emplace_back([this, partLow, partHigh, levelsLeft, splitsLeft] {
                    sort(partLow, partHigh, levelsLeft, splitsLeft);
                });
            } else {
                sort(partLow, partHigh, levelsLeft, splitsLeft);
            }
        }
    }

    const Element& at(qint64 position) const { return elements_[std::size_t(position)]; }

    std::span<Element> elements_;
    Before before_;
};

// The order of count records after the quicksort: position p then holds the record first at
// index order[p]. before(a, b) compares the records first at indexes a and b.
template <typename Before>
std::vector<std::size_t> QuickSortedOrder(std::size_t count, Before before)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    QuickSort<std::size_t, Before>(order, std::move(before)).sort();
    return order;
}

// As QuickSortedOrder, from each record's key held beside its first index: element k must
// carry index k, and before(a, b) compares two elements.
template <typename Element, typename Before>
std::vector<std::size_t> QuickSortedOrder(std::vector<Element> elements, Before before)
{
    QuickSort<Element, Before>(elements, std::move(before)).sort();
    std::vector<std::size_t> order;
    order.reserve(elements.size());
    for (const Element& element : elements)
        order.push_back(element.index);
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
