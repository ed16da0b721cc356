// bench_osa_scripts [rows...]
// The version 3.1 engine fills the picture list "imainwap_list" of window "Main" with two
// scripts a row: AddListRow, then SetListRowText with the row's eight texts. For each size
// (2,000 and 20,000 rows unless given) the fill runs through the script component as the
// engine's SimpleRunAppleScript runs it (open, compile the 'TEXT', execute, dispose, close),
// and beside it Lua 5.4 compiles and runs the same statements as chunks through bindings to
// the same window model, in one run. Each fill is timed on fresh windows (first) and again
// after its rows were deleted (warm), without a view and with the window's Qt view shown, where
// the time includes painting the window after the last script. Every tenth name holds quotes
// and a backslash, written with escapes. Prints µs per script and the ratio to Lua's.
#include "LuaPeer.h"
#include "bench/support/BenchSizes.h"
#include "platform/carbon/MacRoman.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/WindowDescription.h"
#include "platform/osa/WindowModel.h"
#include "platform/osa/WindowWidget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString kTable
    = QStringLiteral("table view \"imainwap_list\" of scroll view \"imainwap_list\"");

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The eight texts of row r, quoted, as one list: {"1", "name", …}.
QString rowTexts(int row)
{
    const QString name = row % 10 == 0 ? QStringLiteral("Client \"North\" \\ %1.tif").arg(row)
                                       : QStringLiteral("picture_%1.jpg").arg(row);
    const QStringList texts { QString::number(row / 40 + 1), name, QStringLiteral("1.2M"),
        QStringLiteral("TIFF"), QStringLiteral("CMYK"), QStringLiteral("300 dpi"),
        QStringLiteral("12.5 x 8.3 cm"), QStringLiteral("OK") };
    QStringList items;
    for (const QString& text : texts)
        items.append(quoted(text));
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

struct Scripts {
    std::vector<QByteArray> appleScript; // Mac OS Roman, as the engine hands them over
    std::vector<QByteArray> lua;
};

QByteArray macRoman(const QString& text)
{
    const std::string bytes = QStringToMacRoman(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

Scripts makeScripts(int rows)
{
    Scripts scripts;
    const QByteArray addRow
        = macRoman(QStringLiteral("tell window \"Main\"\nmake new data row at end of "
                                  "data rows of data source of %1\nend tell")
                       .arg(kTable));
    const QString luaTable = QStringLiteral("local t = tableView(scrollView(window(\"Main\"), "
                                            "\"imainwap_list\"), \"imainwap_list\")\n");
    const QByteArray luaAddRow = (luaTable + QStringLiteral("makeDataRow(dataSource(t))")).toUtf8();
    for (int row = 1; row <= rows; ++row) {
        const QString texts = rowTexts(row);
        scripts.appleScript.push_back(addRow);
        scripts.appleScript.push_back(macRoman(
            QStringLiteral("tell window \"Main\"\nset contents of data row %1 of data source of "
                           "%2 to %3\nend tell")
                .arg(row)
                .arg(kTable, texts)));
        scripts.lua.push_back(luaAddRow);
        scripts.lua.push_back((luaTable
            + QStringLiteral("setContents(dataRow(dataSource(t), %1), %2)").arg(row).arg(texts))
                                  .toUtf8());
    }
    return scripts;
}

// SimpleRunAppleScript's platform side.
bool runAppleScript(const QByteArray& text)
{
    ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    OSAID script = kOSANullScript;
    OSAID result = kOSANullScript;
    OSAError error = OSACompile(component, AEDesc(typeChar, text), kOSAModeNull, &script);
    if (error == noErr)
        error = OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result);
    OSADispose(component, script);
    OSADispose(component, result);
    CloseComponent(component);
    return error == noErr;
}

std::unique_ptr<osa::WindowModel> loadMain()
{
    QString error;
    auto window = osa::LoadWindowDescription(
        QStringLiteral(ORVELLA31_WINDOWS_DIR "/Main.window.json"), error);
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    auto windows = std::make_unique<osa::WindowModel>();
    windows->add(std::move(window));
    return windows;
}

osa::TableView& pictureList(osa::WindowModel& windows)
{
    return static_cast<osa::TableView&>(*windows.window(QStringLiteral("Main"))
                                             ->child(QStringLiteral("imainwap_list"))
                                             ->child(QStringLiteral("imainwap_list")));
}

enum class Peer { Osa, Lua };

struct Timing {
    double first = 0; // µs per script
    double warm = 0;
};

// Fills the list twice, the first time on fresh windows; µs per script each time.
Timing fill(Peer peer, const Scripts& scripts, bool withView)
{
    auto windows = loadMain();
    osa::SetApplicationWindows(windows.get());
    std::optional<osa::WindowWidget> view;
    if (withView) {
        view.emplace(*windows->window(QStringLiteral("Main")));
        view->show();
        QApplication::processEvents();
    }
    LuaPeer lua(*windows);
    const std::vector<QByteArray>& texts = peer == Peer::Osa ? scripts.appleScript : scripts.lua;
    Timing timing;
    for (double* slot : { &timing.first, &timing.warm }) {
        pictureList(*windows).removeAllRows();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray& text : texts) {
            if (!(peer == Peer::Osa ? runAppleScript(text) : lua.run(text))) {
                std::fprintf(stderr, "a script failed: %s\n%s\n",
                    peer == Peer::Lua ? lua.lastError() : "", text.constData());
                std::exit(1);
            }
        }
        if (view)
            view->repaint();
        *slot = double(timer.nsecsElapsed()) / 1000.0 / double(texts.size());
    }
    if (pictureList(*windows).rowCount() * 2 != int(texts.size())) {
        std::fprintf(stderr, "the list was not filled\n");
        std::exit(1);
    }
    osa::SetApplicationWindows(nullptr);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("%7s  %-7s  %-11s  %14s  %13s\n", "rows", "view", "peer", "first µs/script",
        "warm µs/script");
    bool withinTwice = true;
    for (const int rows : benchSizes(argc, argv, { 2000, 20000 })) {
        const Scripts scripts = makeScripts(rows);
        for (const bool withView : { false, true }) {
            const Timing osa = fill(Peer::Osa, scripts, withView);
            const Timing lua = fill(Peer::Lua, scripts, withView);
            const char* shown = withView ? "Qt view" : "none";
            std::printf(
                "%7d  %-7s  %-11s  %14.2f  %13.2f\n", rows, shown, "osa", osa.first, osa.warm);
            std::printf(
                "%7d  %-7s  %-11s  %14.2f  %13.2f\n", rows, shown, "Lua 5.4", lua.first, lua.warm);
            std::printf("%7d  %-7s  %-11s  %14.2f  %13.2f\n", rows, shown, "osa / Lua",
                osa.first / lua.first, osa.warm / lua.warm);
            withinTwice = withinTwice && osa.first <= 2 * lua.first && osa.warm <= 2 * lua.warm;
        }
    }
    std::printf("at most twice Lua's time: %s\n", withinTwice ? "yes" : "no");
    return 0;
}
