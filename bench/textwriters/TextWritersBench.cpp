// bench_textwriters [rows ...]
// The picture-list report (12 tab-separated cells a row, every cell its own colour out of 251
// and every other one bold, names and paths with non-ASCII text; CR ends the lines) built as
// attributed text, converted and written atomically: as plain UTF-8 (the least any export
// costs), as RTF and as a Word document, at 2,000 and 20,000 rows unless told. Prints each
// step's time (the fastest of five runs), the output size and the memory each conversion
// needed at its peak beyond what was in use before it, then the ratios of the user's whole
// wait (built, converted, written): 20,000 / 2,000 rows (10 when linear) and each format /
// plain text.
#include "bench/support/BenchSizes.h"
#include "bench/support/PeakMemory.h"
#include "platform/appkit/AttributedText.h"
#include "platform/appkit/DataFile.h"
#include "platform/appkit/TextDocumentData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 12;
constexpr int kColours = 251;
constexpr int kRepeats = 5;

appkit::AttributedText report(int rows)
{
    appkit::AttributedText text;
    text.append(u"Picture List for Document: Catalogue Été 2024\r\rMade with Orvella\r\r"
                u"Date: 2 Mar 2024 at 10:15\r\r\r");
    static const char16_t* const headers[kColumns]
        = { u"Name", u"Status", u"Path", u"Page", u"Format", u"Size", u"Dimensions", u"Resolution",
              u"Eff Resolution", u"Scaling", u"Model", u"Modified" };
    for (const char16_t* header : headers) {
        text.append(QStringView(header));
        text.append(u"\t");
    }
    text.append(u"\r\r");
    appkit::TextAttributes cell;
    cell.fontFamily = QStringLiteral("DejaVu Sans");
    cell.pointSize = 9;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int colour = (row * kColumns + column) * 37 % kColours;
            cell.foregroundColor = QColor(colour * 97 % 256, colour * 53 % 256, colour);
            cell.bold = (row + column) % 2 == 1;
            QString value;
            switch (column) {
            case 0:
                value = QStringLiteral("IMG_%1 Été.tif").arg(row, 5, 10, QLatin1Char('0'));
                break;
            case 1:
                value = row % 3 == 0 ? QStringLiteral("✔ OK")
                    : row % 3 == 1   ? QStringLiteral("✖ Missing")
                                     : QStringLiteral("❢ Modified");
                break;
            case 2:
                value = QStringLiteral("/Volumes/Work/Fotos/Sommer/日本 %1/IMG_%2.tif")
                            .arg(row / 100)
                            .arg(row, 5, 10, QLatin1Char('0'));
                break;
            default:
                value = QStringLiteral("%1.%2 pt").arg(row % 997).arg(column);
            }
            text.append(value, cell);
            text.append(u"\t");
        }
        text.append(u"\r\r\r");
    }
    return text;
}

struct Step {
    double convertSeconds = 0; // the fastest of the repeats
    double writeSeconds = 0; // written atomically: temporary file, flush to disk, rename
    qint64 outputBytes = 0;
    qint64 peakExtraBytes = 0; // beyond the memory in use before the conversion
    bool ok = true;

    double seconds() const { return convertSeconds + writeSeconds; }
};

Step measure(const std::function<std::optional<QByteArray>()>& convert, const QString& path)
{
    Step step;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        const PeakMemory memory;
        QElapsedTimer timer;
        timer.start();
        const std::optional<QByteArray> data = convert();
        const double converted = timer.nsecsElapsed() / 1e9;
        const bool written = data && appkit::writeToFileAtomically(*data, path);
        const double wrote = timer.nsecsElapsed() / 1e9 - converted;
        const qint64 peak = memory.extraBytes();
        step.convertSeconds = repeat ? std::min(step.convertSeconds, converted) : converted;
        step.writeSeconds = repeat ? std::min(step.writeSeconds, wrote) : wrote;
        step.peakExtraBytes = std::max(step.peakExtraBytes, peak);
        step.outputBytes = data ? data->size() : 0;
        step.ok = step.ok && written;
    }
    return step;
}

std::optional<QByteArray> converted(const appkit::AttributedText& text, const std::string& format)
{
    if (format == "plain")
        return text.string().toUtf8();
    qint64 error = 0;
    return appkit::dataFromAttributedText(text,
        format == "rtf" ? appkit::NSRTFTextDocumentType : appkit::NSDocFormatTextDocumentType,
        &error);
}

const char* const kFormats[] = { "plain", "rtf", "doc" };

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    mapLargeBlocks();
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }

    std::map<int, std::map<std::string, Step>> results;
    std::map<int, double> buildSeconds;
    std::printf("%8s %-6s %10s %10s %12s %14s %12s\n", "rows", "format", "convert s", "write s",
        "output MB", "peak extra MB", "peak/output");
    for (const int rows : sizes) {
        QElapsedTimer timer;
        timer.start();
        const appkit::AttributedText text = report(rows);
        buildSeconds[rows] = timer.nsecsElapsed() / 1e9;
        std::printf("%8d %-6s %10.3f %10s %12s %14s %12s   (%zu runs, %zu attributes)\n", rows,
            "build", buildSeconds[rows], "-", "-", "-", "-", text.runs().size(),
            text.attributeTable().size());
        for (const char* format : kFormats) {
            const QString path = folder.filePath(
                QStringLiteral("report-%1.%2").arg(rows).arg(QString::fromLatin1(format)));
            const Step step = measure([&] { return converted(text, format); }, path);
            results[rows][format] = step;
            std::printf("%8d %-6s %10.3f %10.3f %12.2f %14.2f %12.2f%s\n", rows, format,
                step.convertSeconds, step.writeSeconds, step.outputBytes / 1e6,
                step.peakExtraBytes / 1e6,
                step.outputBytes ? double(step.peakExtraBytes) / double(step.outputBytes) : 0.0,
                step.ok ? "" : "   FAILED");
        }
    }

    // The user's whole wait: the report built, converted and written.
    const auto wait = [&](int rows, const char* format) {
        return buildSeconds[rows] + results[rows][format].seconds();
    };
    std::printf("\nratios (whole wait: built, converted and written)\n");
    if (sizes.size() >= 2) {
        const int small = sizes.front(), large = sizes.back();
        for (const char* format : kFormats) {
            const Step& a = results[small][format];
            const Step& b = results[large][format];
            std::printf("  %-6s %d/%d rows (%.2f): whole wait %.2f, conversion %.2f, "
                        "output %.2f\n",
                format, large, small, double(large) / small,
                wait(large, format) / wait(small, format), b.convertSeconds / a.convertSeconds,
                double(b.outputBytes) / double(a.outputBytes));
        }
    }
    for (const int rows : sizes) {
        for (const char* format : { "rtf", "doc" }) {
            std::printf("  %-6s / plain at %d rows: whole wait %.2f, output %.2f\n", format, rows,
                wait(rows, format) / wait(rows, "plain"),
                double(results[rows][format].outputBytes)
                    / double(results[rows]["plain"].outputBytes));
        }
    }
    return 0;
}
