// bench_orvella31_selection [rows...]
// What the user waits for when one row of the version 3.1 picture table is clicked: the
// table's report, the information panel filled, the pop-downs' items set and the count text,
// until what changed has been painted; beside it, ten rows in view filled anew by the table's
// fill script, on the same window. Through the window model's Qt view, at 2,000 and 20,000
// rows (default), the first run and a warm one; the selection change should be no slower.
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "platform/carbon/PascalString.h"
#include "platform/osa/WindowWidget.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/MainWindowEvents.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowOperations.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <string>

using namespace scriptapp;

namespace {

// A document of `rows` linked pictures shown in the table.
void loadDocument(SInt32 rows)
{
    ResetScriptEngineState();
    G_USERPREFS.settings.setFlags(kExtendedSelectionBit | kShowMasterPagesBit | kShowDuplicatesBit);
    HandleLoadControls();
    G_FULLPICCOUNT = rows;
    if (InitializePictureListsInMemory(rows) != noErr)
        std::abort();
    picinfo record;
    std::memset(&record, 0, sizeof record);
    for (SInt32 row = 0; row < rows; ++row) {
        record.firstKeyID = row + 1;
        const std::string name = "picture " + std::to_string(row) + ".tif";
        SetPascalBytes(record.cells[kCellName].text, name);
        SetPascalBytes(
            record.hfsPath, "Disk:Pictures:Folder " + std::to_string(row % 50) + ":" + name);
        record.cells[kCellLinksAFile].value = 1;
        SetPictureRowDataInFullList(row, record);
    }
    HandleActivate();
}

struct Run {
    double selection = 0;
    double tenRows = 0;
};

// `row`: a warm run clicks another picture than the first did, so nothing it shows is a text
// the first run has already laid out.
Run runOnce(SInt32 rows, SInt32 row, QApplication& app)
{
    scriptside::ScriptSideTestWindows windows;
    loadDocument(rows);
    osa::WindowWidget view(windows.main());
    view.show();
    // Each step starts once the window has settled, as a user's click does: what the load or
    // the step before left for idle time is done by then, timed with neither.
    const auto settle = [&app] {
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 100)
            app.processEvents();
    };
    settle();
    Run run;
    run.selection = millisecondsOf([&] {
        windows.pictureList().select({ int(row) }, false);
        HandleListSelectionChanged(QString::number(row + 1));
        app.processEvents(); // what changed painted
    });
    settle();
    const QString table = QStringLiteral("imainwap_list");
    const QString window = QStringLiteral("Main");
    // Ten rows in view filled anew by the table's fill script.
    run.tenRows = millisecondsOf([&] {
        for (int i = 1; i <= 10; ++i) {
            SetListRowText(table, window, i,
                QuotedList(
                    { "1", "picture.tif", "2K", "TIFF", "CMYK", "300 dpi", "Unknown", "OK" }));
        }
        app.processEvents(); // what changed painted
    });
    if (windows.pictureList().rowCount() != rows || G_DISPLAYPICLIST.record(row).selected != 1) {
        std::fprintf(stderr, "the table does not hold what was asked\n");
        std::exit(1);
    }
    ResetScriptEngineState();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    std::printf("%8s %6s %14s %14s %10s\n", "rows", "run", "selection ms", "10 rows ms", "ratio");
    for (const int rows : sizes) {
        for (const char* which : { "first", "warm" }) {
            const bool warm = which[0] == 'w';
            const Run run = runOnce(rows, rows / 2 + (warm ? 1 : 0), app);
            std::printf("%8d %6s %14.2f %14.2f %10.2f\n", rows, which, run.selection, run.tenRows,
                run.selection / run.tenRows);
        }
    }
    return 0;
}
