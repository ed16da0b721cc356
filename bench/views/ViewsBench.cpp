// views_bench [records]
// The list and grid views over a large display list: the sort by each kind of column (text,
// number, date, page, dimensions), the display list rebuilt with every filter on, and the
// list model scrolled through from top to bottom with every cell drawn, counting the icon
// lookups that reach the disk.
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

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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
    r.fileSizeText = QStringLiteral("%1 KB").arg(r.fileSize / 1024);
    r.modificationDate = QDateTime::fromSecsSinceEpoch(1400000000 + (i * 86413) % 300000000);
    r.pageNumber = (i * 31) % 400;
    r.pageText = QString::number(r.pageNumber);
    r.pixelSizeKnown = 1;
    r.pixelWidth = 100 + (i * 37) % 4000;
    r.pixelHeight = 100 + (i * 53) % 3000;
    r.hasDiskFile = 1;
    r.onMasterPage = i % 97 == 0;
    r.onPasteboard = i % 89 == 0;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qint64 count = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 20000;
    Globals::setPreferencesValue(PreferenceSchema::application().defaults());
    if (InitializePictureListsInMemory(count) != noErr)
        return 1;
    for (qint64 i = 0; i < count; ++i)
        G_FULLPICLIST[std::size_t(i)] = record(i);
    G_FULLPICCOUNT = count;

    DisplayFilters filters { false, false, false, QStringLiteral("PICTURE 1") };
    std::vector<picinfo> display;
    const double rebuild
        = millisecondsOf([&] { display = BuildDisplayList(FullPictureListRecords(), filters); });
    std::printf("%lld records; display list with every filter on: %zu kept in %.1f ms\n",
        static_cast<long long>(count), display.size(), rebuild);

    const struct {
        const char* kind;
        qint64 option;
    } sorts[] = { { "text (Name)", columnOption::Name }, { "number (Size)", columnOption::Size },
        { "date (Modified)", columnOption::Modified }, { "page (Page)", columnOption::Page },
        { "dimensions", columnOption::Dimensions } };
    std::vector<picinfo> all(FullPictureListRecords().begin(), FullPictureListRecords().end());
    for (const auto& sort : sorts) {
        for (const qint64 order : { kSortAscending, kSortDescending }) {
            std::vector<picinfo> records = all;
            const double ms
                = millisecondsOf([&] { SortPictureRecords(records, sort.option, order); });
            std::printf("sort by %-16s %-10s %8.1f ms\n", sort.kind,
                order == kSortAscending ? "ascending" : "descending", ms);
        }
    }

    std::copy(all.begin(), all.end(), G_DISPLAYPICLIST.begin());
    G_DISPLAYPICCOUNT = count;
    PictureListModel model;
    model.reload();
    qint64 diskLookups = 0;
    QPixmap kindIcon(32, 32);
    kindIcon.fill(Qt::gray);
    KindIconThumbnails icons([&](const QString&) {
        ++diskLookups;
        return QIcon(kindIcon);
    });
    PictureCellDelegate delegate(model);
    delegate.setDrawOneThumbnail(icons.drawer());
    const int rowHeight = 32;
    const int rowsPerPage = 25;
    QImage page(1100, rowHeight * rowsPerPage, QImage::Format_ARGB32_Premultiplied);
    qint64 cells = 0;
    const double scroll = millisecondsOf([&] {
        for (int first = 0; first < model.rowCount(); first += rowsPerPage) {
            QPainter painter(&page);
            for (int row = first; row < std::min(first + rowsPerPage, model.rowCount()); ++row) {
                int x = 0;
                for (int column = 0; column < model.columnCount(); ++column) {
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
