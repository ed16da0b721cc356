// bench_carbon5_views [records...]
// Orvella5's display list (duplicates hidden: one look-up per record in the index of host
// paths) and its sort by name, at 10,000 and 100,000 records in the orders users have
// (random, sorted, one folder placed twice, rising then falling), each record holding its
// host path string as the scan leaves it; beside them the browser's display list and sort
// over the same names. The figure that matters is the cost per record at 100,000 over the cost
// per record at 10,000 (n log n growth alone gives about 1.25).
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "browser/core/DisplayList.h"
#include "browser/core/Sorting.h"
#include "carbon/common/DisplayPictureList.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v5/Orvella5.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/SortKeys.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using carbon::v5::picinfo;

// rank turns the position k of a record among n into the number in its name, so two positions with
// the same rank get the same name and the same path, and count as duplicates.
struct Order {
    const char* description;
    std::function<std::int64_t(std::int64_t k, std::int64_t n)> rank;
};

// With n = 10,000 the first order sends k = 1 to 7919 and k = 2 to 5838, meeting each rank once as
// long as n is no multiple of 7919. The third gives k = 0 and k = 5000 the same rank, and the last
// gives it to 4999 and 5000, so both hold every path twice. n must be at least 2, because the
// third divides by n / 2.
const Order kOrders[] = {
    { "random", [](std::int64_t k, std::int64_t n) { return (k * 7919) % n; } },
    { "sorted", [](std::int64_t k, std::int64_t) { return k; } },
    { "one folder placed twice", [](std::int64_t k, std::int64_t n) { return k % (n / 2); } },
    { "rising then falling",
        [](std::int64_t k, std::int64_t n) { return k < n / 2 ? k : n - 1 - k; } },
};

// Padding to six digits makes text order equal number order up to rank 999,999: 42 becomes
// photo-000042.jpg, which sorts before photo-000100.jpg.
QString nameOf(std::int64_t rank)
{
    return QStringLiteral("photo-%1.jpg").arg(rank, 6, 10, QLatin1Char('0'));
}

// Fills the process-wide full list that carbonTiming then reads and disposes of. It runs outside
// the timed parts, so making the host strings doesn't count.
void fillFullList(const Order& order, std::int64_t count)
{
    auto& lists = carbon::PicLists<picinfo>();
    carbon::InitializePictureListsInMemory<picinfo>(std::int32_t(count));
    for (std::int64_t k = 0; k < count; ++k) {
        picinfo record;
        // Box ids run from 1 and don't repeat, so records that share a path are still different
        // boxes.
        record.header.boxID = boxid32(k + 1);
        const QString name = nameOf(order.rank(k, count));
        record[carbon::v5::kName].text = LocalString::fromQString(name);
        record[carbon::v5::kDiskFile].value[0] = carbon::v5::kFileReached;
        record[carbon::v5::kPath].state = carbon::kCellValid;
        record.pathReference = carbon::HostPathString::take(
            carbon::NewHostString(QStringLiteral("Work:Pictures:") + name));
        lists.full.append(std::move(record));
    }
}

// Both figures are milliseconds for the whole list, not per record.
struct Timing {
    double displayList = 0;
    double sort = 0;
};

// The display list has to be built before the sort, which works on lists.display in place.
// Disposing of the lists at the end lets the next order or size start from empty ones.
Timing carbonTiming(const Order& order, std::int64_t count)
{
    fillFullList(order, count);
    auto& lists = carbon::PicLists<picinfo>();
    Timing timing;
    timing.displayList
        = millisecondsOf([&] { carbon::BuildDisplayPictureList(lists, true, false); });
    timing.sort = millisecondsOf([&] {
        carbon::SortPictureList(lists.display, carbon::kSortAscending,
            [](const picinfo& r) { return carbon::v5::GetSortKey(r, 12); });
    });
    carbon::DisposePictureListsInMemory<picinfo>();
    return timing;
}

// Builds the same names in the same order as fillFullList, with POSIX paths that repeat wherever
// the names do, so both sides have the same duplicates to hide.
Timing browserTiming(const Order& order, std::int64_t count)
{
    // The leading :: picks the browser's global record type; the plain name means the version 5
    // record here.
    std::vector<::picinfo> full(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        ::picinfo& r = full[std::size_t(k)];
        r.pictureID = k;
        r.name = nameOf(order.rank(k, count));
        r.posixPath = QStringLiteral("/Work/Pictures/") + r.name;
        r.hasDiskFile = 1;
    }
    DisplayFilters filters;
    filters.showDuplicateEntries = false;
    std::vector<::picinfo> display;
    Timing timing;
    // The list is kept outside the lambda because the sort timed next needs it.
    timing.displayList = millisecondsOf([&] { display = BuildDisplayList(full, filters); });
    timing.sort
        = millisecondsOf([&] { SortPictureRecords(display, columnOption::Name, kSortAscending); });
    return timing;
}

XTError activateOrvella5(xtactivaterec* record)
{
    return carbon::ActivateCarbonXTension(record, carbon::v5::Orvella5Version());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 10000, 100000 });
    // Declared before the host, so the folder is deleted only after the host that uses it is
    // destroyed.
    QTemporaryDir work;
    sim::quarkxpress::HostOptions options;
    options.kit = sim::quarkxpress::HostKit::carbon5;
    options.xtensionsFolder = work.path();
    options.keepCallRecords = false;
    sim::quarkxpress::QuarkXPressHost host(options);
    host.start();
    host.addLinkedXTension(QStringLiteral("Orvella5"), &activateOrvella5);

    std::printf("%-24s %8s %12s %12s %12s %12s\n", "order", "records", "list us/rec", "sort us/rec",
        "peer list", "peer sort");
    for (const Order& order : kOrders) {
        // Zero means that no size has been measured yet for this order; each order is compared
        // with its own first size.
        double firstPerRecord = 0;
        for (const int count : sizes) {
            const Timing carbon = carbonTiming(order, count);
            const Timing peer = browserTiming(order, count);
            // Milliseconds times 1000 over the count gives microseconds per record: 50 ms for
            // 10,000 records is 5. The divisor is the full list's count, even where hiding
            // duplicates leaves the sort fewer records.
            const double perRecord = (carbon.displayList + carbon.sort) * 1000.0 / count;
            std::printf("%-24s %8d %12.3f %12.3f %12.3f %12.3f", order.description, count,
                carbon.displayList * 1000.0 / count, carbon.sort * 1000.0 / count,
                peer.displayList * 1000.0 / count, peer.sort * 1000.0 / count);
            // The first size prints no ratio and becomes the base for the later ones: 5.0 at
            // 10,000 and 6.0 at 100,000 records print x1.20 of 10000.
            if (firstPerRecord > 0)
                std::printf("   per record x%.2f of %d", perRecord / firstPerRecord, sizes.front());
            else
                firstPerRecord = perRecord;
            std::printf("\n");
        }
    }
    host.quit();
    return 0;
}
