#include "browser/core/Sorting.h"

#include "browser/core/DisplayList.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/ParallelSlices.h"
#include "browser/core/QuickSortOrder.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/ViewSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A record's members keep no pointer to themselves (Qt moves its own lists of such values as
// bytes), so a sort moves each record as its bytes: no reference count of its forty texts is
// touched, and each record ends up in exactly one place.
static_assert(QTypeInfo<QString>::isRelocatable && QTypeInfo<QStringList>::isRelocatable
    && QTypeInfo<QDateTime>::isRelocatable);
void relocate(void* to, const void* from)
{
    std::memcpy(to, from, sizeof(picinfo));
}

void prefetch(const picinfo* record)
{
    const char* bytes = reinterpret_cast<const char*>(record);
    for (std::size_t line = 0; line < sizeof(picinfo); line += 64)
        __builtin_prefetch(bytes + line);
}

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

// A number key beside its record's index.
struct NumberEntry {
    double key;
    std::uint32_t index;
};

// The first six code units of a text key past the part every key shares, packed so that
// comparing them as integers orders as comparing the texts does (units in order, a shorter
// text padded with zeros); only texts alike in all six are compared whole.
struct TextEntry {
    std::uint64_t head;
    std::uint32_t tail;
    std::uint32_t index;
};

qsizetype sharedPrefixLength(const std::vector<SortKey>& keys)
{
    const QStringView first = keys.front().text;
    qsizetype length = first.size();
    for (const SortKey& key : keys) {
        const QStringView text = QStringView(key.text).first(std::min(length, key.text.size()));
        length = std::mismatch(text.begin(), text.end(), first.begin()).first - text.begin();
    }
    return length;
}

std::vector<TextEntry> textEntries(const std::vector<SortKey>& keys)
{
    const qsizetype shared = sharedPrefixLength(keys);
    std::vector<TextEntry> entries;
    entries.reserve(keys.size());
    for (const SortKey& key : keys) {
        const auto unit = [&](qsizetype k) -> std::uint64_t {
            return shared + k < key.text.size() ? key.text[shared + k].unicode() : 0;
        };
        entries.push_back({ unit(0) << 48 | unit(1) << 32 | unit(2) << 16 | unit(3),
            std::uint32_t(unit(4) << 16 | unit(5)), std::uint32_t(entries.size()) });
    }
    return entries;
}

std::vector<std::size_t> sortedOrder(
    const std::vector<SortKey>& keys, SortMember member, bool ascending)
{
    switch (member) {
    case SortMember::Text: {
        const auto compare = [&](const TextEntry& a, const TextEntry& b) {
            if (a.head != b.head)
                return a.head < b.head ? -1 : 1;
            if (a.tail != b.tail)
                return a.tail < b.tail ? -1 : 1;
            return QString::compare(keys[a.index].text, keys[b.index].text);
        };
        return listsort::QuickSortedOrder(
            textEntries(keys), [&](const TextEntry& a, const TextEntry& b) {
                return ascending ? compare(a, b) < 0 : compare(a, b) > 0;
            });
    }
    case SortMember::Number: {
        std::vector<NumberEntry> entries;
        entries.reserve(keys.size());
        for (const SortKey& key : keys)
            entries.push_back({ key.number, std::uint32_t(entries.size()) });
        return listsort::QuickSortedOrder(
            std::move(entries), [&](const NumberEntry& a, const NumberEntry& b) {
                return ascending ? a.key < b.key : b.key < a.key;
            });
    }
    case SortMember::None:
        break;
    }
    // Nothing is before anything, yet the partitions still exchange.
    return listsort::QuickSortedOrder(keys.size(), [](std::size_t, std::size_t) { return false; });
}

} // namespace

namespace {

// A long list's keys are made on threads of their own: a text key is a case-folded copy.
std::vector<SortKey> sortKeysOf(std::span<const picinfo> records, qint64 option)
{
    constexpr std::size_t kKeysPerSlice = 8192;
    std::vector<SortKey> keys(records.size());
    RunInSlices(records.size(), kKeysPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            keys[i] = SortKeyForOption(records[i], option);
    });
    return keys;
}

} // namespace

void QuickSortRecords(std::span<picinfo> records, qint64 option, qint64 sortOrder)
{
    if (records.size() < 2)
        return;
    const std::vector<SortKey> keys = sortKeysOf(records, option);
    std::vector<std::size_t> order
        = sortedOrder(keys, SortMemberForOption(option), sortOrder == kSortAscending);
    alignas(picinfo) std::byte held[sizeof(picinfo)];
    listsort::MoveAlongOrder(
        order, [&](std::size_t at) { relocate(held, &records[at]); },
        [&](std::size_t to, std::size_t from) {
            // The records lie far apart in memory: fetch the one moved after the next while
            // this one is copied, each cycle's order being known ahead.
            prefetch(&records[order[order[from]]]);
            relocate(&records[to], &records[from]);
        },
        [&](std::size_t at) { relocate(&records[at], held); });
}

namespace {

bool sorts(std::size_t count, qint64 sortAttribute, qint64 sortOrder)
{
    return count > 0 && sortAttribute != columnOption::None
        && (sortOrder == kSortAscending || sortOrder == kSortDescending);
}

// What a display copy holds of its own.
struct CopyMarks {
    qint64 thumbnailState;
    qint64 cachedImageIndex;
    bool selected;
};

} // namespace

void SortPictureRecords(std::span<picinfo> records, qint64 sortAttribute, qint64 sortOrder)
{
    if (sorts(records.size(), sortAttribute, sortOrder))
        QuickSortRecords(records, sortAttribute, sortOrder);
}

void SortPictureCopies(std::span<const picinfo> originals, std::span<picinfo> copies,
    qint64 sortAttribute, qint64 sortOrder)
{
    if (!sorts(copies.size(), sortAttribute, sortOrder) || copies.size() < 2)
        return;
    // A short list's records move about within the caches faster than threads start.
    constexpr std::size_t kTakenFrom = 32'768;
    if (copies.size() < kTakenFrom) {
        QuickSortRecords(copies, sortAttribute, sortOrder);
        return;
    }
    const std::vector<SortKey> keys = sortKeysOf(copies, sortAttribute);
    const std::vector<std::size_t> order
        = sortedOrder(keys, SortMemberForOption(sortAttribute), sortOrder == kSortAscending);
    constexpr std::size_t kRecordsPerSlice = 4096;
    std::vector<CopyMarks> marks(copies.size());
    // Taking the originals' bytes is only sound for copies sharing every text and list with
    // their originals: any other list is sorted in place.
    std::atomic<bool> sharesAll = true;
    RunInSlices(copies.size(), kRecordsPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            picinfo& copy = copies[i];
            marks[i] = { copy.thumbnailState, copy.cachedImageIndex, copy.selected };
            const bool selected = std::exchange(copy.selected, originals[i].selected);
            const bool same = HoldsSameValues(copy, originals[i]);
            copy.selected = selected;
            if (!same)
                sharesAll.store(false, std::memory_order_relaxed);
        }
    });
    if (!sharesAll.load()) {
        QuickSortRecords(copies, sortAttribute, sortOrder);
        return;
    }
    // The copies hold one share of each original's texts and lists, and so do they once each
    // position holds its original's bytes: the order is a permutation. No count is touched.
    constexpr std::size_t kFetchAhead = 4;
    RunInSlices(copies.size(), kRecordsPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            if (p + kFetchAhead < end)
                prefetch(&originals[order[p + kFetchAhead]]);
            relocate(&copies[p], &originals[order[p]]);
            const CopyMarks& own = marks[order[p]];
            copies[p].thumbnailState = own.thumbnailState;
            copies[p].cachedImageIndex = own.cachedImageIndex;
            copies[p].selected = own.selected;
        }
    });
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
