// views_bench [records]
// The list and grid views over a large display list: the sort by each kind of column (text,
// number, date, page, dimensions), the sort by name of orders users have (random, sorted,
// reversed, one folder placed twice, rising then falling) at 10,000 and 100,000 records with
// its growth against n log n, the display list rebuilt with every filter on, and the list
// model scrolled through from top to bottom with every cell drawn, counting the icon lookups
// that reach the disk.
#include "bench/support/Milliseconds.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DisplayList.h"
#include "browser/core/PictureLists.h"
#include "browser/core/Sorting.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/thumbnails/KindIconThumbnails.h"
#include "browser/views/PictureCellDelegate.h"
#include "browser/views/PictureListModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Derives every field from the index, so runs are repeatable while the columns come out in
// scattered orders. Record 3, for example, gets 3 * 7919 % 20011 = 3746 and is named "picture
// 3746.pdf" in folder 3. The factor and the modulus share no divisor, so the number in the name
// comes round again only after 20011 records.
picinfo record(qint64 i)
{
    static const char* const kinds[] = { "jpg", "tif", "eps", "pdf", "png", "psd" };
    picinfo r;
    r.pictureID = 1000 + i;
    r.name = QStringLiteral("picture %1.%2").arg((i * 7919) % 20011).arg(kinds[i % 6]);
    r.posixPath = QStringLiteral("/Volumes/Work/pictures/%1/%2").arg(i % 50).arg(r.name);
    r.folder = QStringLiteral("%1").arg(i % 50);
    r.format = QString::fromLatin1(kinds[i % 6]).toUpper();
    r.statusText = QStringLiteral("✔ OK");
    r.fileSize = (i * 104729) % 5000000;
    // Whole kilobytes, rounded down: record 1 has 104729 bytes and reads "102 KB".
    r.fileSizeText = QStringLiteral("%1 KB").arg(r.fileSize / 1024);
    r.modificationDate = QDateTime::fromSecsSinceEpoch(1400000000 + (i * 86413) % 300000000);
    r.pageNumber = (i * 31) % 400;
    r.pageText = QString::number(r.pageNumber);
    r.pixelSizeKnown = 1;
    r.pixelWidth = 100 + (i * 37) % 4000;
    r.pixelHeight = 100 + (i * 53) % 3000;
    r.hasDiskFile = 1;
    // The two flags recur at different intervals, so they seldom meet on one record; record 0 has
    // both.
    r.onMasterPage = i % 97 == 0;
    r.onPasteboard = i % 89 == 0;
    return r;
}

// Names in the order of the input; the rank of each position's name among them all.
struct SortInput {
    const char* description;
    std::function<qint64(qint64 position, qint64 count)> rank;
};

// With ten records, the folder placed twice ranks 0 to 4 and then 0 to 4 again, and rising then
// falling ranks 0 to 4 and then 4 to 0, so in both each name occurs twice. The random order gives
// each rank once at the sizes used here, because 7919 shares no factor with 10,000 or 100,000.
const SortInput kSortInputs[] = {
    { "random", [](qint64 k, qint64 n) { return (k * 7919) % n; } },
    { "sorted", [](qint64 k, qint64) { return k; } },
    { "reversed", [](qint64 k, qint64 n) { return n - 1 - k; } },
    { "one folder placed twice", [](qint64 k, qint64 n) { return k % (n / 2); } },
    { "rising then falling", [](qint64 k, qint64 n) { return k < n / 2 ? k : n - 1 - k; } },
};

// Only the sort is timed; the records are made before the clock starts. The rank is padded to six
// digits, 42 becoming "photo-000042.jpg", so that the names sort as text in the order of their
// ranks. A count above 1,000,000 would break that.
double millisecondsToSortByName(const SortInput& input, qint64 count)
{
    std::vector<picinfo> records(static_cast<std::size_t>(count));
    for (qint64 k = 0; k < count; ++k) {
        records[std::size_t(k)].pictureID = k;
        records[std::size_t(k)].name
            = QStringLiteral("photo-%1.jpg").arg(input.rank(k, count), 6, 10, QLatin1Char('0'));
    }
    return millisecondsOf([&] { SortPictureRecords(records, columnOption::Name, kSortAscending); });
}

void printSortsOfOrders()
{
    const qint64 small = 10'000;
    const qint64 large = 100'000;
    // Ten times the records and 5/4 of the logarithm make 12.5. Quadratic time would grow a
    // hundredfold, which the heading prints as 100 / 12.5 = 8.
    const double nLogN = (large * std::log2(double(large))) / (small * std::log2(double(small)));
    std::printf("sort by name of %lld and %lld records (growth: time ratio / n log n ratio, 1 is "
                "n log n, about %.0f would be quadratic)\n",
        static_cast<long long>(small), static_cast<long long>(large),
        double(large / small) * double(large / small) / nLogN);
    for (const SortInput& input : kSortInputs) {
        const double smallMs = millisecondsToSortByName(input, small);
        const double largeMs = millisecondsToSortByName(input, large);
        // A sort taking 2 ms and then 25 ms has a growth of 25 / 2 / 12.5 = 1, exactly n log n.
        std::printf("  %-24s %8.1f ms %9.1f ms   growth %.2f\n", input.description, smallMs,
            largeMs, largeMs / smallMs / nLogN);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qint64 count = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 20000;
    // The schema's defaults are put in place before any list is built, so the steps below start
    // from the same preferences on each run.
    Globals::setPreferencesValue(PreferenceSchema::application().defaults());
    if (InitializePictureListsInMemory(count) != noErr)
        return 1;
    for (qint64 i = 0; i < count; ++i)
        G_FULLPICLIST[std::size_t(i)] = record(i);
    G_FULLPICCOUNT = count;

    DisplayFilters filters { false, false, false, QStringLiteral("PICTURE 1") };
    qint64 kept = 0;
    const double rebuild = millisecondsOf(
        [&] { kept = BuildDisplayList(FullPictureListRecords(), filters, G_DISPLAYPICLIST); });
    std::printf("%lld records; display list with every filter on: %lld kept in %.1f ms\n",
        static_cast<long long>(count), static_cast<long long>(kept), rebuild);

    // A load's own sequence, every record shown: the display list rebuilt over the copies the
    // scan made, then sorted by name, its records moved in place or each taken from the full
    // list.
    const std::span<picinfo> shown(G_DISPLAYPICLIST.data(), std::size_t(count));
    // An untimed pass first, so that the timed one writes over records already filled, as a reload
    // does, and not over the filtered list left above.
    BuildDisplayList(FullPictureListRecords(), {}, shown);
    const double built
        = millisecondsOf([&] { BuildDisplayList(FullPictureListRecords(), {}, shown); });
    // Copied before the sort into the display list below reorders it, so both ways of sorting
    // start from the same order. The copying itself is not timed.
    std::vector<picinfo> inPlace(shown.begin(), shown.end());
    const double moved
        = millisecondsOf([&] { SortPictureRecords(inPlace, columnOption::Name, kSortAscending); });
    const double taken = millisecondsOf([&] {
        SortPictureCopies(FullPictureListRecords(), shown, columnOption::Name, kSortAscending);
    });
    // The last figure is the time taking full records over the time moving them: below 1, taking
    // is the faster.
    std::printf("every record shown: display list rebuilt in %.1f ms, sorted by name in %.1f ms "
                "moving records, %.1f ms taking full records (%.2f)\n",
        built, moved, taken, taken / moved);

    const struct {
        const char* kind;
        qint64 option;
    } sorts[] = { { "text (Name)", columnOption::Name }, { "number (Size)", columnOption::Size },
        { "date (Modified)", columnOption::Modified }, { "page (Page)", columnOption::Page },
        { "dimensions", columnOption::Dimensions } };
    std::vector<picinfo> all(FullPictureListRecords().begin(), FullPictureListRecords().end());
    for (const auto& sort : sorts) {
        for (const qint64 order : { kSortAscending, kSortDescending }) {
            // A fresh copy for each sort, made outside the timing. Sorting one vector again would
            // hand the descending sort the ascending result, and each later column the order of
            // the one before.
            std::vector<picinfo> records = all;
            const double ms
                = millisecondsOf([&] { SortPictureRecords(records, sort.option, order); });
            std::printf("sort by %-16s %-10s %8.1f ms\n", sort.kind,
                order == kSortAscending ? "ascending" : "descending", ms);
        }
    }

    printSortsOfOrders();

    // The sort by name above worked in the display list itself, so the full list's order is put
    // back. The records and their count are both set before the model reloads.
    std::copy(all.begin(), all.end(), G_DISPLAYPICLIST.begin());
    G_DISPLAYPICCOUNT = count;
    PictureListModel model;
    model.reload();
    qint64 diskLookups = 0;
    QPixmap kindIcon(32, 32);
    kindIcon.fill(Qt::gray);
    // Counts each call and answers an icon made in memory, so the scroll time holds no real disk
    // access while the count still tells how often one would have been made.
    KindIconThumbnails icons([&](const QString&) {
        ++diskLookups;
        return QIcon(kindIcon);
    });
    PictureCellDelegate delegate(model);
    delegate.setDrawOneThumbnail(icons.drawer());
    const int rowHeight = 32;
    const int rowsPerPage = 25;
    // One image of 25 rows by 32 pixels, 800 high, serves for all pages, each drawn over the one
    // before.
    QImage page(1100, rowHeight * rowsPerPage, QImage::Format_ARGB32_Premultiplied);
    qint64 cells = 0;
    const double scroll = millisecondsOf([&] {
        for (int first = 0; first < model.rowCount(); first += rowsPerPage) {
            QPainter painter(&page);
            // The last page may be short: 30 records make a second page of rows 25 to 29. Rows are
            // placed relative to the page's first, so row 27 is drawn at y = 2 * 32 = 64.
            for (int row = first; row < std::min(first + rowsPerPage, model.rowCount()); ++row) {
                int x = 0;
                for (int column = 0; column < model.columnCount(); ++column) {
                    // A new option for each cell, so nothing the delegate is given carries over
                    // from the cell before.
                    QStyleOptionViewItem option;
                    option.rect = QRect(x, (row - first) * rowHeight, 80, rowHeight);
                    delegate.paint(&painter, option, model.index(row, column));
                    x += 80;
                    ++cells;
                }
            }
        }
    });
    std::printf("list scrolled top to bottom: %lld cells drawn in %.1f ms; icon lookups that "
                "reached the disk: %lld (once per file kind, none per row)\n",
        static_cast<long long>(cells), scroll, static_cast<long long>(diskLookups));
    return 0;
}
