#include "browser/core/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

picinfo named(qint64 id, const QString& name)
{
    picinfo r;
    r.pictureID = id;
    r.name = name;
    return r;
}

picinfo onPage(qint64 id, qint64 page)
{
    picinfo r;
    r.pictureID = id;
    r.pageNumber = page;
    return r;
}

std::vector<qint64> ids(const std::vector<picinfo>& records)
{
    std::vector<qint64> result;
    for (const picinfo& r : records)
        result.push_back(r.pictureID);
    return result;
}

std::vector<qint64> selectedIDs(const std::vector<picinfo>& records)
{
    std::vector<qint64> result;
    for (const picinfo& r : records) {
        if (r.selected)
            result.push_back(r.pictureID);
    }
    return result;
}

// Records on few pages with few names, each name a text of its own; in mixed case or not.
std::vector<picinfo> tiedRecords(
    int count, unsigned seed, unsigned pages, unsigned names, bool mixedCase)
{
    std::mt19937 random(seed);
    std::vector<picinfo> list;
    for (int k = 0; k < count; ++k) {
        picinfo r = onPage(k, qint64(random() % pages));
        r.name = QStringLiteral("photo-%1").arg(random() % names);
        if (mixedCase && random() % 2)
            r.name = r.name.toUpper();
        list.push_back(r);
    }
    return list;
}

// The quicksort as the list has always sorted: recursive, low part first, whole records
// exchanged in place, each record's key read at each comparison.
void describedQuickSort(
    std::vector<picinfo>& list, qint64 low, qint64 high, qint64 option, bool ascending)
{
    const SortMember member = SortMemberForOption(option);
    const auto compare = [&](const picinfo& a, const SortKey& pivot) {
        return CompareSortKeys(SortKeyForOption(a, option), pivot, member);
    };
    const SortKey pivot = SortKeyForOption(list[std::size_t((low + high) / 2)], option);
    qint64 i = low;
    qint64 j = high;
    while (i <= j) {
        while (ascending ? compare(list[std::size_t(i)], pivot) < 0
                         : compare(list[std::size_t(i)], pivot) > 0)
            ++i;
        while (ascending ? compare(list[std::size_t(j)], pivot) > 0
                         : compare(list[std::size_t(j)], pivot) < 0)
            --j;
        if (i <= j) {
            std::swap(list[std::size_t(i)], list[std::size_t(j)]);
            ++i;
            --j;
        }
    }
    if (low < j)
        describedQuickSort(list, low, j, option, ascending);
    if (i < high)
        describedQuickSort(list, i, high, option, ascending);
}

// The sort's order, and every record moved whole, equal to the described quicksort's for each
// option in both directions.
void expectOrderAsDescribed(
    const std::vector<picinfo>& list, std::initializer_list<qint64> options, int round)
{
    for (const qint64 option : options)
        for (const qint64 order : { kSortAscending, kSortDescending }) {
            std::vector<picinfo> expected = list;
            if (!list.empty())
                describedQuickSort(
                    expected, 0, qint64(list.size()) - 1, option, order == kSortAscending);
            std::vector<picinfo> sorted = list;
            QuickSortRecords(sorted, option, order);
            ASSERT_EQ(ids(sorted), ids(expected))
                << "round " << round << " option " << option << " order " << order;
            // Moved whole: every field the tests set travels with its id (angles may be NaN,
            // so records are not compared as values).
            for (std::size_t k = 0; k < list.size(); ++k)
                ASSERT_EQ(std::tie(sorted[k].name, sorted[k].hfsPath, sorted[k].pageNumber,
                              sorted[k].modificationDate),
                    std::tie(expected[k].name, expected[k].hfsPath, expected[k].pageNumber,
                        expected[k].modificationDate))
                    << "round " << round << " option " << option << " order " << order;
        }
}

TEST(Sorting, TiesEndWhereTheQuicksortLeavesThem)
{
    // Names equal but for letter case are ties; the sort moves them as it goes.
    std::vector<picinfo> list { named(1, "b"), named(2, "a"), named(3, "B"), named(4, "a") };
    QuickSortRecords(list, columnOption::Name, kSortAscending);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 4, 2, 1, 3 }));

    // Without a sort key every pair the scans meet is exchanged.
    list = { named(1, "a"), named(2, "b"), named(3, "c"), named(4, "d") };
    QuickSortRecords(list, columnOption::Separator, kSortAscending);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 3, 4, 1, 2 }));
}

TEST(Sorting, OrderMatchesTheDescribedQuicksortOnInputsFullOfTies)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int count = int(random() % 70);
        const int distinct = 1 + int(random() % 6);
        std::vector<picinfo> list;
        for (int k = 0; k < count; ++k) {
            picinfo r = onPage(k, qint64(random() % distinct));
            r.name = QString(QChar(u'a' + int(random() % distinct)));
            if (random() % 2)
                r.name = r.name.toUpper();
            list.push_back(r);
        }
        if (round % 10 == 0)
            std::sort(list.begin(), list.end(),
                [](const picinfo& a, const picinfo& b) { return a.pageNumber < b.pageNumber; });
        expectOrderAsDescribed(
            list, { columnOption::Page, columnOption::Name, columnOption::Separator }, round);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A list long enough to have its keys made on several threads ends in key order with every
// record once: a key made for the wrong record, or not made, misplaces one.
TEST(Sorting, LongListsEndInKeyOrder)
{
    std::mt19937 random(11);
    std::vector<picinfo> list;
    for (int k = 0; k < 25'000; ++k)
        list.push_back(named(k, QStringLiteral("photo-%1").arg(random() % 100'000)));
    for (const qint64 order : { kSortAscending, kSortDescending }) {
        std::vector<picinfo> sorted = list;
        QuickSortRecords(sorted, columnOption::Name, order);
        const int direction = order == kSortAscending ? 1 : -1;
        EXPECT_TRUE(
            std::is_sorted(sorted.begin(), sorted.end(), [&](const picinfo& a, const picinfo& b) {
                return direction * a.name.compare(b.name, Qt::CaseInsensitive) < 0;
            }));
        std::vector<qint64> sortedIDs = ids(sorted);
        std::sort(sortedIDs.begin(), sortedIDs.end());
        EXPECT_EQ(sortedIDs, ids(list));
    }
}

// Long enough for its parts to be sorted on several threads: the ties still end where the
// quicksort on one thread leaves them.
TEST(Sorting, LongListsFullOfTiesOrderAsDescribed)
{
    expectOrderAsDescribed(
        tiedRecords(60'000, 5, 40, 300, true), { columnOption::Page, columnOption::Name }, 0);
}

// Display copies sorted by taking their originals' members: the same order as the copies
// sorted in place, each copy's selection and thumbnail marks with it, and every text held
// once by the sorted copies again (a position given the wrong original would hold one text
// twice, and another never, as the copies go).
TEST(Sorting, CopiesSortAsTheRecordsAndKeepTheirOwnMarks)
{
    const std::vector<picinfo> originals = tiedRecords(40'000, 3, 30, 500, false);
    const struct {
        qint64 option;
        qint64 order;
    } cases[] = {
        { columnOption::Name, kSortAscending },
        { columnOption::Name, kSortDescending },
        { columnOption::Page, kSortAscending },
        { columnOption::Separator, kSortAscending },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option * 10 + c.order);
        std::vector<picinfo> copies = originals;
        for (std::size_t k = 0; k < copies.size(); k += 3) {
            copies[k].selected = true;
            copies[k].thumbnailState = 5;
            copies[k].cachedImageIndex = qint64(k);
        }
        std::vector<picinfo> expected = copies;
        SortPictureRecords(expected, c.option, c.order);
        SortPictureCopies(originals, copies, c.option, c.order);
        ASSERT_EQ(copies, expected);
        expected.clear();
        copies.clear();
        EXPECT_TRUE(std::all_of(originals.begin(), originals.end(),
            [](const picinfo& r) { return r.name.isDetached(); }));
    }
}

// A copy holding its own text, equal to its original's, is no copy to take the original's
// bytes for: the list is sorted in place, and no text is released twice or kept.
TEST(Sorting, CopiesHoldingTheirOwnTextsSortInPlace)
{
    const std::vector<picinfo> originals = tiedRecords(40'000, 3, 30, 500, false);
    std::vector<picinfo> copies = originals;
    copies[777].name = QString(copies[777].name.constData(), copies[777].name.size());
    std::vector<picinfo> expected = copies;
    SortPictureRecords(expected, columnOption::Name, kSortAscending);
    SortPictureCopies(originals, copies, columnOption::Name, kSortAscending);
    ASSERT_EQ(copies, expected);
    expected.clear();
    copies.clear();
    EXPECT_TRUE(std::all_of(
        originals.begin(), originals.end(), [](const picinfo& r) { return r.name.isDetached(); }));
}

// Keys that tie far into their texts, or differ only in what the first units of a text
// cannot tell apart (a shorter text against one continued by NULs, units past a surrogate,
// letter case), and numbers that do not order (NaN, infinities, unknown dates).
TEST(Sorting, OrderMatchesTheDescribedQuicksortOnKeysAlikeFarIntoTheirTexts)
{
    const QString pieces[] = { QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"),
        QString(QChar(u'\0')), QString(QChar(0xFFFF)), QString::fromUcs4(U"\U00010000"),
        QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("photo-000") };
    const double numbers[] = { 1, -1, 0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        const int count = int(random() % 90);
        const QString shared = round % 2 ? QStringLiteral("/Volumes/Work/pictures/") : QString();
        std::vector<picinfo> list;
        for (int k = 0; k < count; ++k) {
            picinfo r;
            r.pictureID = k;
            r.name = shared;
            for (int length = int(random() % 10); length > 0; --length)
                r.name += pieces[random() % std::size(pieces)];
            r.hfsPath = round % 3 ? r.name : shared;
            r.angle = float(numbers[random() % std::size(numbers)]);
            if (random() % 4)
                r.modificationDate = QDateTime::fromSecsSinceEpoch(qint64(random() % 4), Qt::UTC);
            list.push_back(r);
        }
        expectOrderAsDescribed(list,
            { columnOption::Name, columnOption::Path, columnOption::Angle, columnOption::Modified },
            round);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(Sorting, ByComputedKeysInBothDirections)
{
    std::vector<picinfo> list(3);
    const qint64 sides[][2] = { { 30, 30 }, { 10, 100 }, { 20, 20 } }; // areas 900, 1000, 400
    for (qint64 k = 0; k < 3; ++k) {
        list[std::size_t(k)].pictureID = k + 1;
        list[std::size_t(k)].pixelSizeKnown = true;
        list[std::size_t(k)].pixelWidth = sides[k][0];
        list[std::size_t(k)].pixelHeight = sides[k][1];
    }
    SortPictureRecords(list, columnOption::Dimensions, kSortAscending);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 3, 1, 2 }));
    SortPictureRecords(list, columnOption::Dimensions, kSortDescending);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 2, 1, 3 }));

    // Master pages (-999) come before the pages, and the pages in number order.
    list = { onPage(1, 12), onPage(2, -999), onPage(3, 2), onPage(4, 0) };
    SortPictureRecords(list, columnOption::Page, kSortAscending);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 2, 4, 3, 1 }));
}

TEST(Sorting, UnorderedNumbersKeepEveryRecord)
{
    const float values[] = { 3, std::numeric_limits<float>::quiet_NaN(), -1,
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0 };
    std::vector<picinfo> list;
    for (const float value : values) {
        picinfo r;
        r.pictureID = qint64(list.size());
        r.angle = value;
        list.push_back(r);
    }
    for (const qint64 order : { kSortAscending, kSortDescending }) {
        std::vector<picinfo> sorted = list;
        SortPictureRecords(sorted, columnOption::Angle, order);
        std::vector<qint64> sortedIDs = ids(sorted);
        std::sort(sortedIDs.begin(), sortedIDs.end());
        EXPECT_EQ(sortedIDs, ids(list)) << order;
    }
}

// Orders on which the middle pivot splits off a few records at a time, deep enough that the
// sort finishes parts another way: each record must still come out whole, in key order.
TEST(Sorting, OrdersThatSplitBadlyEndInKeyOrderWithEveryRecordWhole)
{
    const int half = 3000;
    const struct {
        const char* description;
        std::function<int(int position)> key;
    } inputs[] = {
        { "one folder placed twice", [](int k) { return k % half; } },
        { "rising then falling", [](int k) { return k < half ? k : 2 * half - 1 - k; } },
    };
    const auto nameOf = [](int key, qint64 id) {
        return QStringLiteral("Photo %1 #%2").arg(key, 5, 10, QLatin1Char('0')).arg(id);
    };
    for (const auto& input : inputs) {
        std::vector<picinfo> list;
        for (int k = 0; k < 2 * half; ++k) {
            picinfo r = onPage(k, input.key(k));
            r.name = nameOf(input.key(k), k);
            list.push_back(r);
        }
        for (const qint64 option : { columnOption::Page, columnOption::Name }) {
            for (const qint64 order : { kSortAscending, kSortDescending }) {
                SCOPED_TRACE(testing::Message()
                    << input.description << ", option " << option << ", order " << order);
                std::vector<picinfo> sorted = list;
                QuickSortRecords(sorted, option, order);
                const auto inOrder = [order](qint64 a, qint64 b) {
                    return order == kSortAscending ? a <= b : a >= b;
                };
                for (std::size_t k = 0; k + 1 < sorted.size(); ++k)
                    ASSERT_TRUE(inOrder(sorted[k].pageNumber, sorted[k + 1].pageNumber)) << k;
                std::vector<qint64> sortedIDs = ids(sorted);
                std::sort(sortedIDs.begin(), sortedIDs.end());
                EXPECT_EQ(sortedIDs, ids(list));
                for (const picinfo& r : sorted)
                    ASSERT_EQ(r.name, nameOf(int(r.pageNumber), r.pictureID));
            }
        }
    }
}

TEST(Sorting, PreferencesThatDoNotSortLeaveTheBuiltOrder)
{
    const std::vector<picinfo> built { onPage(1, 3), onPage(2, 1), onPage(3, 2) };
    const struct {
        qint64 attribute;
        qint64 order;
    } cases[] = { { 0, kSortAscending }, { columnOption::Page, 0 }, { columnOption::Page, 3 } };
    for (const auto& c : cases) {
        std::vector<picinfo> list = built;
        SortPictureRecords(list, c.attribute, c.order);
        EXPECT_EQ(ids(list), ids(built)) << c.attribute << " " << c.order;
    }
    std::vector<picinfo> none;
    SortPictureRecords(none, columnOption::Page, kSortAscending);
    EXPECT_TRUE(none.empty());
}

TEST(Sorting, HeaderClickFlipsTheSortColumnAndKeepsTheOrderForAnother)
{
    const ListColumnOptions options { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
    const struct {
        SortSettings current;
        qint64 headerItemID;
        SortSettings clicked;
    } cases[] = {
        { { 0, 15, 1 }, 601, { 0, 15, 2 } }, { { 0, 15, 2 }, 601, { 0, 15, 1 } },
        { { 0, 15, 7 }, 601, { 0, 15, 1 } }, { { 0, 15, 2 }, 603, { 2, 12, 2 } },
        { { 2, 12, 1 }, 614, { 13, 9, 1 } },
        { { 13, 9, 1 }, 600, { 0, 15, 1 } }, // an unknown header is the first column
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortSettingsAfterHeaderClick(c.current, c.headerItemID, options), c.clicked)
            << c.headerItemID;
    }
    // The load and a column's new option sort by the header without flipping.
    ListColumnOptions changed = options;
    changed[0] = columnOption::Name;
    EXPECT_EQ(SortSettingsForHeader({ 0, 15, 2 }, 601, changed), (SortSettings { 0, 12, 2 }));

    // Clicking the sorted column twice comes back to the first order.
    std::vector<picinfo> list { named(1, "b"), named(2, "c"), named(3, "a") };
    SortSettings settings { 0, 15, 1 };
    settings = SortSettingsAfterHeaderClick(settings, 603, options);
    SortPictureRecords(list, settings.sortAttribute, settings.sortOrder);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 3, 1, 2 }));
    settings = SortSettingsAfterHeaderClick(settings, 603, options);
    SortPictureRecords(list, settings.sortAttribute, settings.sortOrder);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 2, 1, 3 }));
    settings = SortSettingsAfterHeaderClick(settings, 603, options);
    SortPictureRecords(list, settings.sortAttribute, settings.sortOrder);
    EXPECT_EQ(ids(list), (std::vector<qint64> { 3, 1, 2 }));
}

std::vector<picinfo> selectedAs(std::initializer_list<bool> flags)
{
    std::vector<picinfo> records;
    qint64 id = 1;
    for (const bool selected : flags) {
        picinfo r = onPage(id++, 1);
        r.selected = selected;
        records.push_back(r);
    }
    return records;
}

TEST(SelectPopUp, AllNoneAndInverse)
{
    const struct {
        qint64 item;
        std::vector<qint64> selected;
        bool acted;
    } cases[] = {
        { 0, { 2, 3 }, false },
        { 1, { 1, 2, 3, 4 }, true },
        { 2, {}, true },
        { 3, { 1, 4 }, true },
        { 4, { 2, 3 }, false },
        { 5, { 2, 3 }, false },
        { 27, { 2, 3 }, false },
    };
    for (const auto& c : cases) {
        std::vector<picinfo> records = selectedAs({ false, true, true, false });
        EXPECT_EQ(ApplySelectPopUpItem(records, c.item), c.acted) << c.item;
        EXPECT_EQ(selectedIDs(records), c.selected) << c.item;
    }
}

TEST(SelectPopUp, SelectSameEnabledOnlyWithOneReference)
{
    for (const qint64 item : { 1, 2, 3, 5 }) {
        EXPECT_TRUE(SelectPopUpItemEnabled(item, 0)) << item;
        EXPECT_TRUE(SelectPopUpItemEnabled(item, 2)) << item;
    }
    for (const qint64 item : { 6, 25, 26 }) {
        EXPECT_FALSE(SelectPopUpItemEnabled(item, 0)) << item;
        EXPECT_TRUE(SelectPopUpItemEnabled(item, 1)) << item;
        EXPECT_FALSE(SelectPopUpItemEnabled(item, 2)) << item;
    }
    // Items 6 to 25 are Angle to Status, 26 Volume; Thumbnail has no item.
    EXPECT_EQ(SelectSameOptionForItem(6), columnOption::Angle);
    EXPECT_EQ(SelectSameOptionForItem(25), columnOption::Status);
    EXPECT_EQ(SelectSameOptionForItem(26), columnOption::Volume);
    for (const qint64 item : { 0, 3, 5, 27 })
        EXPECT_EQ(SelectSameOptionForItem(item), std::nullopt) << item;
}

TEST(SelectPopUp, SelectSameAddsEveryPictureSharingTheReferenceValue)
{
    using Setter = void (*)(picinfo&, int); // 0 the reference's value, 1 another
    const struct {
        qint64 item;
        Setter set;
    } rows[] = {
        { 6, [](picinfo& r, int v) { r.angle = v ? 10 : 0; } },
        { 7, [](picinfo& r, int v) { r.colorProfile = v ? "sRGB" : "Document CMYK"; } },
        { 8, [](picinfo& r, int v) { r.details.edit().defaultAppName = v ? "Viewer" : "Editor"; } },
        { 9,
            [](picinfo& r, int v) {
                r.pixelSizeKnown = true;
                r.pixelWidth = v ? 200 : 100; // the same area, other dimensions
                r.pixelHeight = v ? 100 : 200;
            } },
        { 10, [](picinfo& r, int v) { r.effectiveResolution = v ? 150 : 300; } },
        { 11,
            [](picinfo& r, int v) {
                r.details.edit().epsCustomColorsRead = true;
                r.details.edit().epsCustomColorCount = v;
            } },
        { 12,
            [](picinfo& r, int v) {
                r.details.edit().epsFontsRead = true;
                r.details.edit().epsFontCount = v + 2;
            } },
        { 13, [](picinfo& r, int v) { r.folder = v ? "Other" : "Links"; } },
        { 14, [](picinfo& r, int v) { r.format = v ? "PDF" : "TIFF LZW"; } },
        { 15, [](picinfo& r, int v) { r.layer = v ? "Top" : "Layer 1"; } },
        { 16, [](picinfo& r, int v) { r.name = v ? "other.tif" : "Photo.tif"; } },
        { 17, [](picinfo& r, int v) { r.colorSpace = v ? "RGB" : "CMYK"; } },
        { 18,
            [](picinfo& r, int v) {
                r.modificationDate = QDateTime::fromSecsSinceEpoch(100 + v);
            } },
        { 19, [](picinfo& r, int v) { r.pageNumber = v ? 2 : -999; } },
        { 20, [](picinfo& r, int v) { r.hfsPath = v ? "Disk:b.tif" : "Disk:Photo.tif"; } },
        { 21, [](picinfo& r, int v) { r.printStatusText = v ? "✖ Suppress" : "✔ Print"; } },
        { 22, [](picinfo& r, int v) { r.resolution = v ? 72 : 300; } },
        { 23,
            [](picinfo& r, int v) {
                r.scaleX = v ? 200 : 100; // the same product, other scales
                r.scaleY = v ? 50 : 100;
            } },
        { 24, [](picinfo& r, int v) { r.fileSize = v ? 2048 : 1024; } },
        { 25, [](picinfo& r, int v) { r.statusText = v ? "✖ Missing" : "✔ OK"; } },
        { 26, [](picinfo& r, int v) { r.volume = v ? "Archive" : "Work"; } },
    };
    for (const auto& row : rows) {
        // The reference is the first selected record (2); 3 shares its value, 1 and 4 do not,
        // and 5 stays selected with another value.
        std::vector<picinfo> records = selectedAs({ false, true, false, false, true });
        for (const int k : { 1, 2 })
            row.set(records[std::size_t(k)], 0);
        for (const int k : { 0, 3, 4 })
            row.set(records[std::size_t(k)], 1);
        EXPECT_TRUE(ApplySelectPopUpItem(records, row.item)) << row.item;
        EXPECT_EQ(selectedIDs(records), (std::vector<qint64> { 2, 3, 5 })) << row.item;
    }
}

TEST(SelectPopUp, SelectSameIgnoresLetterCaseAndNeedsAReference)
{
    std::vector<picinfo> records { named(1, "PHOTO.TIF"), named(2, "photo.tif"),
        named(3, "photo.tiff") };
    records[1].selected = true;
    EXPECT_TRUE(ApplySelectPopUpItem(records, 16));
    EXPECT_EQ(selectedIDs(records), (std::vector<qint64> { 1, 2 }));

    for (picinfo& r : records)
        r.selected = false;
    EXPECT_FALSE(ApplySelectPopUpItem(records, 16));
    EXPECT_TRUE(selectedIDs(records).empty());
}

} // namespace
