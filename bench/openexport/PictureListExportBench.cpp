// bench_picture_list_export [rows ...]
// The picture list exported from 12 columns of the display list, as the export button does
// it: the report built from the list's cells, converted and written atomically (Rich Text,
// Word), or the list view printed to a Letter PDF and written atomically. Rows carry names
// and paths with non-ASCII text and every status, so the status cells change colour and
// weight from row to row. Prints each format's whole wait (the fastest of five runs), the
// output's size and the memory the export needed at its peak beyond what was in use before
// it, then the ratios: 20,000 / 2,000 rows (10 when linear) and peak memory / output size.
#include "bench/support/BenchSizes.h"
#include "bench/support/PeakMemory.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "browser/tools/openexport/PictureListReport.h"
#include "browser/tools/openexport/ViewPrinting.h"
#include "browser/views/ListHeader.h"
#include "browser/views/PictureCellDelegate.h"
#include "browser/views/PictureListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 5;
// The position here is the column's position in the list, from the left.
constexpr qint64 kColumns[] = { columnOption::Name, columnOption::Status, columnOption::Path,
    columnOption::Page, columnOption::Format, columnOption::Size, columnOption::Dimensions,
    columnOption::Resolution, columnOption::EffResolution, columnOption::Scaling,
    columnOption::Model, columnOption::Modified };

// Every field follows from i alone, so each run exports the same text. Record 1234 has status 2,
// the name "IMG_01234 Été.tif", folder "日本 12", page 103, "70.4 MB" and "2234 × 2034 px".
picinfo record(int i)
{
    picinfo r;
    r.pictureID = 1000 + i;
    r.status = i % 4; // OK, missing, modified, embedded
    // Text and disk file flag are derived from the status, so that the three agree as they would
    // in a real list.
    r.statusText = PictureStatusText(r.status, kApplicationStatusProfile);
    r.hasDiskFile = PictureStatusHasDiskFile(r.status, kApplicationStatusProfile);
    r.name = QStringLiteral("IMG_%1 Été.tif").arg(i, 5, 10, QLatin1Char('0'));
    r.posixPath = QStringLiteral("/Volumes/Work/Fotos/Sommer/日本 %1/").arg(i / 100) + r.name;
    r.pageText = QString::number(i / 12 + 1);
    r.format = QStringLiteral("TIFF");
    r.fileSizeText = QStringLiteral("%1.%2 MB").arg(i % 97).arg(i % 10);
    r.dimensionsText = QStringLiteral("%1 × %2 px").arg(1000 + i % 3000).arg(800 + i % 2000);
    r.resolutionText = QStringLiteral("%1 dpi").arg(72 + i % 300);
    r.effectiveResolutionText = QStringLiteral("%1 dpi").arg(150 + i % 300);
    // Only %1 is a place marker; the last percent sign has no digit after it and stays, giving
    // "25.0%" for record 0.
    r.scalingText = QStringLiteral("%1.0%").arg(25 + i % 175);
    r.colorSpace = i % 2 ? QStringLiteral("CMYK") : QStringLiteral("RGB");
    // Days stay within 1 to 28, and minutes are padded to two digits: record 65 reads "Mar 10,
    // 2024 8:05 AM".
    r.modificationDateText = QStringLiteral("Mar %1, 2024 8:%2 AM")
                                 .arg(1 + i % 28)
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
    return r;
}

// Fills the full and the display list with the same records. The lists must be given room for all
// rows before they are indexed, and both counts must match that number.
void loadDisplayList(int rows)
{
    InitializePictureListsInMemory(rows);
    for (int i = 0; i < rows; ++i)
        G_FULLPICLIST[std::size_t(i)] = G_DISPLAYPICLIST[std::size_t(i)] = record(i);
    G_FULLPICCOUNT = G_DISPLAYPICCOUNT = rows;
}

// Mixes two extremes on purpose: the time is the best of the runs, the memory the worst.
struct Step {
    double seconds = 0; // the fastest run
    qint64 outputBytes = 0;
    qint64 peakExtraBytes = 0;
    bool ok = true;
};

// The path must be the file that exportOnce writes, as the output size is read from it after each
// run.
Step measure(const std::function<bool()>& exportOnce, const QString& path)
{
    Step step;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        // Made anew for each repeat, so every run is measured against the memory in use just
        // before it.
        const PeakMemory memory;
        QElapsedTimer timer;
        timer.start();
        const bool ok = exportOnce();
        // Read before the memory and file size are looked up, so neither adds to the time.
        const double seconds = timer.nsecsElapsed() / 1e9;
        step.peakExtraBytes = std::max(step.peakExtraBytes, memory.extraBytes());
        // The first run replaces the initial 0, which would otherwise remain the minimum. Runs of
        // 0.9, 0.7 and 0.8 s give 0.7.
        step.seconds = repeat ? std::min(step.seconds, seconds) : seconds;
        step.outputBytes = QFileInfo(path).size();
        // One failed run marks the step as failed for good, even if later runs succeed.
        step.ok = step.ok && ok;
    }
    return step;
}

// Gathers its input on each call, within the timed part, so collecting the records and building
// the report count towards the wait.
bool exportText(qint64 format, const QString& path)
{
    PictureListReportInput input;
    input.documentName = QStringLiteral("Catalogue Été 2024.indd");
    input.creditLine = QStringLiteral("Created with the benchmark");
    input.dateText = formattedDate(QDateTime::currentDateTime());
    input.columnOptions = CurrentColumnOptions();
    input.displayRecords = DisplayPictureListRecords();
    // The same 18 as the row size preference and the table's row height set in main.
    input.listViewRowSize = 18;
    input.cellContext = CurrentCellContext();
    input.cellFontFamily = QStringLiteral("DejaVu Sans");
    return WriteTextReport(PictureListReport(input), format, path).outcome
        == TextReportWrite::Outcome::Written;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mapLargeBlocks();
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    // The defaults go in first, so that the column and row settings below override them.
    Globals::setPreferencesValue(PreferenceSchema::application().defaults());
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        // Also guards the array: positions past the twelve in kColumns get no column and width 0
        // rather than a read beyond its end.
        const bool shown = column < qint64(std::size(kColumns));
        Globals::setPreferenceValue(
            OptionsColumnKey(column), shown ? kColumns[column] : qint64(columnOption::None));
        Globals::setPreferenceValue(WidthColumnKey(column), qint64(shown ? 90 : 0));
    }
    Globals::setPreferenceValue(QStringLiteral("listViewRowSize"), qint64(18));

    QTableView table;
    // The table is its Qt parent and deletes it.
    auto* header = new ListHeader(&table);
    table.setHorizontalHeader(header);
    PictureListModel model;
    PictureCellDelegate cells(model);
    table.setModel(&model);
    // The view does not take ownership of a delegate, so this one is a local that lives until main
    // returns.
    table.setItemDelegate(&cells);
    table.verticalHeader()->setDefaultSectionSize(18);

    const char* const formats[] = { "rtf", "doc", "pdf" };
    std::map<int, std::map<std::string, Step>> results;
    std::printf("%8s %-6s %10s %12s %14s %12s\n", "rows", "format", "wait s", "output MB",
        "peak extra MB", "peak/output");
    for (const int rows : sizes) {
        loadDisplayList(rows);
        // The table learns of the new records only here. PDF export prints the table, while the
        // text formats read the display list directly.
        model.reload();
        header->applyColumnWidths(CurrentColumnWidths());
        // Turned into std::string so that the comparisons below compare text, not pointers.
        for (const std::string format : formats) {
            const QString path = folder.filePath(
                QStringLiteral("list-%1.%2").arg(rows).arg(QString::fromStdString(format)));
            const Step step = measure(
                [&] {
                    if (format == "pdf") {
                        // Built inside the timed call, so preparing the view is part of the PDF's
                        // wait.
                        const PrintableView view = PrintableListView(table);
                        PrintRequest request;
                        return PrintViewToPDF(&view, request, path) == PrintOutcome::Written;
                    }
                    return exportText(
                        format == "rtf" ? kExportRichText : kExportWordDocument, path);
                },
                path);
            results[rows][format] = step;
            // MB here means a million bytes: 2,500,000 prints as 2.50. Without any output the last
            // ratio prints as 0 instead of dividing by zero.
            std::printf("%8d %-6s %10.3f %12.2f %14.2f %12.2f%s\n", rows, format.c_str(),
                step.seconds, step.outputBytes / 1e6, step.peakExtraBytes / 1e6,
                step.outputBytes ? double(step.peakExtraBytes) / double(step.outputBytes) : 0.0,
                step.ok ? "" : "   FAILED");
        }
    }
    // Compares the first size given with the last, so a single size has no ratios. With the
    // defaults, a linear cost shows as about 10.
    if (sizes.size() >= 2) {
        const int small = sizes.front(), large = sizes.back();
        std::printf(
            "\nratios %d / %d rows (%.1f when linear)\n", large, small, double(large) / small);
        for (const std::string format : formats) {
            const Step& a = results[small][format];
            const Step& b = results[large][format];
            // Each figure is the large list's value over the small one's: 3.0 s against 0.25 s
            // prints 12.00. The memory ratio prints as 0 when the small run needed no extra
            // memory.
            std::printf("  %-4s whole wait %.2f, output %.2f, peak memory %.2f\n", format.c_str(),
                b.seconds / a.seconds, double(b.outputBytes) / double(a.outputBytes),
                a.peakExtraBytes ? double(b.peakExtraBytes) / double(a.peakExtraBytes) : 0.0);
        }
    }
    return 0;
}
