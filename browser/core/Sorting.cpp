#include "browser/core/Sorting.h"

#include "browser/core/ListRoutines.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/ViewSettings.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace {

// Sorts order[low..high], the record indexes in their current display positions, by their
// keys. The two parts left by a partition are disjoint, so sorting the smaller one first and
// looping on the larger gives the same result as the recursive form in either sequence.
//
// The middle pivot splits badly on some orders users have, such as one folder placed twice
// (two ascending runs) or keys rising then falling, which would take quadratic time. A part
// still unsorted after 2·log2(n) levels of partitions is merge-sorted instead (keeping the
// order of its ties as the partitions left it), so no input takes more than n log n; on every
// other input the quicksort's order, ties included, is unchanged.
class QuickSort {
public:
    QuickSort(std::vector<std::size_t>& order, const std::vector<SortKey>& keys, SortMember member,
        bool ascending)
        : order_(order)
        , keys_(keys)
        , member_(member)
        , ascending_(ascending)
    {
    }

    void sort(qint64 low, qint64 high) { sort(low, high, 2 * std::bit_width(order_.size())); }

private:
    void sort(qint64 low, qint64 high, int levelsLeft)
    {
        while (low < high) {
            if (levelsLeft-- == 0) {
                mergeSort(low, high);
                return;
            }
            // Keys stay where they are and only the order moves, so this is the pivot's
            // value as taken before partitioning.
            const SortKey& pivot = keyAt((low + high) / 2);
            qint64 i = low;
            qint64 j = high;
            while (i <= j) {
                while (before(keyAt(i), pivot))
                    ++i;
                while (before(pivot, keyAt(j)))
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

    void mergeSort(qint64 low, qint64 high)
    {
        std::stable_sort(order_.begin() + low, order_.begin() + high + 1,
            [this](std::size_t a, std::size_t b) { return before(keys_[a], keys_[b]); });
    }

    const SortKey& keyAt(qint64 position) const { return keys_[order_[std::size_t(position)]]; }

    // a belongs before b: below it ascending, above it descending. Without a member nothing
    // is before anything.
    bool before(const SortKey& a, const SortKey& b) const
    {
        const int comparison = CompareSortKeys(a, b, member_);
        return ascending_ ? comparison < 0 : comparison > 0;
    }

    std::vector<std::size_t>& order_;
    const std::vector<SortKey>& keys_;
    SortMember member_;
    bool ascending_;
};

bool sameDimensions(const picinfo& a, const picinfo& b)
{
    if (a.pixelSizeKnown != b.pixelSizeKnown)
        return false;
    return !a.pixelSizeKnown || (a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight);
}

bool sameScaling(const picinfo& a, const picinfo& b)
{
    return a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

// Only selected flags change here, so the reference may be one of the records.
void selectSame(std::span<picinfo> records, const picinfo& reference, qint64 option)
{
    const SortMember member = SortMemberForOption(option);
    const SortKey referenceKey = SortKeyForOption(reference, option);
    for (picinfo& r : records) {
        bool same = false;
        if (option == columnOption::Dimensions)
            same = sameDimensions(r, reference);
        else if (option == columnOption::Scaling)
            same = sameScaling(r, reference);
        else
            same = CompareSortKeys(SortKeyForOption(r, option), referenceKey, member) == 0;
        r.selected = r.selected || same;
    }
}

} // namespace

void QuickSortRecords(std::span<picinfo> records, qint64 option, qint64 sortOrder)
{
    if (records.size() < 2)
        return;
    std::vector<SortKey> keys;
    keys.reserve(records.size());
    for (const picinfo& r : records)
        keys.push_back(SortKeyForOption(r, option));
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;

    QuickSort(order, keys, SortMemberForOption(option), sortOrder == kSortAscending)
        .sort(0, qint64(records.size()) - 1);

    // Each record moved once, along the cycles of the order, without a second list.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        picinfo held = std::move(records[start]);
        std::size_t position = start;
        while (order[position] != start) {
            const std::size_t from = order[position];
            records[position] = std::move(records[from]);
            order[position] = position;
            position = from;
        }
        records[position] = std::move(held);
        order[position] = position;
    }
}

void SortPictureRecords(std::span<picinfo> records, qint64 sortAttribute, qint64 sortOrder)
{
    if (records.empty() || sortAttribute == columnOption::None
        || (sortOrder != kSortAscending && sortOrder != kSortDescending))
        return;
    QuickSortRecords(records, sortAttribute, sortOrder);
}

namespace {

const QString kSortColumnKey = QStringLiteral("sortColumn");
const QString kSortAttributeKey = QStringLiteral("sortAttribute");
const QString kSortOrderKey = QStringLiteral("sortOrder");

} // namespace

SortSettings CurrentSortSettings()
{
    return { IntegerPreference(kSortColumnKey), IntegerPreference(kSortAttributeKey),
        IntegerPreference(kSortOrderKey) };
}

void StoreSortSettings(const SortSettings& settings)
{
    Globals::setPreferenceValue(kSortColumnKey, settings.sortColumn);
    Globals::setPreferenceValue(kSortAttributeKey, settings.sortAttribute);
    Globals::setPreferenceValue(kSortOrderKey, settings.sortOrder);
}

qint64 FlippedSortOrder(qint64 sortOrder)
{
    return sortOrder == kSortAscending ? kSortDescending : kSortAscending;
}

SortSettings SortSettingsForHeader(
    const SortSettings& current, qint64 headerItemID, const ListColumnOptions& options)
{
    const qint64 column = GetColumnIndexByColumnHeaderItemID(headerItemID);
    return { column, options[std::size_t(column)], current.sortOrder };
}

SortSettings SortSettingsAfterHeaderClick(
    const SortSettings& current, qint64 headerItemID, const ListColumnOptions& options)
{
    SortSettings clicked = current;
    if (GetColumnIndexByColumnHeaderItemID(headerItemID) == current.sortColumn)
        clicked.sortOrder = FlippedSortOrder(current.sortOrder);
    return SortSettingsForHeader(clicked, headerItemID, options);
}

std::optional<qint64> SelectSameOptionForItem(qint64 item)
{
    if (item >= selectPopUpItem::FirstSelectSame && item <= selectPopUpItem::LastSelectSameByOption)
        return item - 4;
    if (item == selectPopUpItem::SelectSameVolume)
        return columnOption::Volume;
    return std::nullopt;
}

bool SelectPopUpItemEnabled(qint64 item, qint64 selectedCount)
{
    return item < selectPopUpItem::FirstSelectSame || selectedCount == 1;
}

bool ApplySelectPopUpItem(std::span<picinfo> records, qint64 item)
{
    switch (item) {
    case selectPopUpItem::SelectAll:
    case selectPopUpItem::SelectNone:
        for (picinfo& r : records)
            r.selected = item == selectPopUpItem::SelectAll;
        return true;
    case selectPopUpItem::InvertSelection:
        for (picinfo& r : records)
            r.selected = !r.selected;
        return true;
    default:
        break;
    }
    const std::optional<qint64> option = SelectSameOptionForItem(item);
    if (!option)
        return false;
    const auto reference
        = std::find_if(records.begin(), records.end(), [](const picinfo& r) { return r.selected; });
    if (reference == records.end())
        return false;
    selectSame(records, *reference, *option);
    return true;
}
