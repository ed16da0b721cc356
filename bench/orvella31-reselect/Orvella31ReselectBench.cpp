// bench_orvella31_reselect [rows...]
// What the user waits for when the version 3.1 engine rebuilds its picture table: every row
// added and filled by its two scripts (eight quoted texts), then a tenth of the rows selected
// again from the saved selection (the table deselected, every record's flag cleared, each
// saved row added by its own script), until the window has been painted; through the window
// model's Qt view, at 2,000 and 20,000 rows, the first run and a warm one. The display list
// is the full list reversed and the saved ids come in reverse display order, so a lookup that
// walked the list from the front would grow with the square of the rows. The growth is the
// time per row at the largest size against that at the smallest.
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "bench/support/PeakMemory.h"
#include "platform/osa/WindowWidget.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowOperations.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

using namespace scriptapp;

namespace {

// The lists of a document of `rows` graphics, ids scattered; the display list reversed, its
// every tenth row selected and saved.
void loadDocument(SInt32 rows)
{
    ResetScriptEngineState();
    G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit);
    G_FULLPICCOUNT = rows;
    if (InitializePictureListsInMemory(rows) != noErr)
        std::abort();
    picinfo record;
    std::memset(&record, 0, sizeof record);
    for (SInt32 row = 0; row < rows; ++row) {
        record.firstKeyID = 1000 + SInt32((std::int64_t(row) * 7919) % 1000003);
        SetPictureRowDataInFullList(row, record);
    }
    G_DISPLAYPICCOUNT = rows;
    for (SInt32 row = 0; row < rows; ++row)
        G_DISPLAYPICLIST.store(row, G_FULLPICLIST.record(rows - 1 - row));
    for (SInt32 row = rows - 1; row >= 0; --row) {
        if (row % 10 == 9)
            G_SAVEDHILITEDROWS.push_back(G_DISPLAYPICLIST.record(row).firstKeyID);
    }
    G_HILITEDROWSCOUNTER = SInt32(G_SAVEDHILITEDROWS.size());
}

QuotedList rowText(SInt32 row)
{
    return QuotedList(
        { QString::number(row % 400 + 1), QStringLiteral("picture \"%1\" \\ 東京.tif").arg(row),
            QStringLiteral("%1K").arg(row % 9000), QStringLiteral("TIFF"), QStringLiteral("CMYK"),
            QStringLiteral("300 dpi"), QStringLiteral("1200 x 800"), QStringLiteral("OK") });
}

struct Run {
    double fill = 0;
    double reselect = 0;
    double painted = 0;
    double total() const { return fill + reselect + painted; }
};

Run runOnce(SInt32 rows, bool shown, QApplication& app)
{
    loadDocument(rows);
    scriptside::ScriptSideTestWindows windows;
    std::optional<osa::WindowWidget> view;
    if (shown) {
        view.emplace(windows.main());
        view->show();
    }
    app.processEvents();
    Run run;
    const QString table = QStringLiteral("imainwap_list");
    const QString window = QStringLiteral("Main");
    run.fill = millisecondsOf([&] {
        for (SInt32 row = 0; row < rows; ++row) {
            AddListRow(table, window);
            SetListRowText(table, window, row + 1, rowText(row));
        }
    });
    run.reselect = millisecondsOf([] { SetListViewRowHilites(); });
    run.painted = millisecondsOf([&] {
        app.processEvents();
        if (view)
            view->repaint();
    });
    if (windows.pictureList().rowCount() != rows
        || windows.pictureList().selection().size() != G_SAVEDHILITEDROWS.size()) {
        std::fprintf(stderr, "the table does not hold what was asked\n");
        std::exit(1);
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    mapLargeBlocks();
    std::printf("%8s %8s %6s %10s %12s %10s %10s %10s %10s\n", "rows", "view", "run", "fill ms",
        "reselect ms", "paint ms", "total ms", "us/row", "peak MB");
    for (const bool shown : { true, false }) {
        double firstPerRow = 0;
        double lastPerRow = 0;
        for (const int rows : sizes) {
            for (const char* which : { "first", "warm" }) {
                PeakMemory peak;
                const Run run = runOnce(rows, shown, app);
                const double perRow = run.total() * 1000 / rows;
                std::printf("%8d %8s %6s %10.1f %12.1f %10.1f %10.1f %10.2f %10.1f\n", rows,
                    shown ? "Qt" : "none", which, run.fill, run.reselect, run.painted, run.total(),
                    perRow, double(peak.extraBytes()) / 1e6);
                if (std::strcmp(which, "warm") == 0) {
                    if (firstPerRow == 0)
                        firstPerRow = perRow;
                    lastPerRow = perRow;
                }
            }
        }
        std::printf("%s: time per row, largest against smallest (warm): %.2fx\n",
            shown ? "through the Qt view" : "on the model alone", lastPerRow / firstPerRow);
    }
    ResetScriptEngineState();
    return 0;
}
