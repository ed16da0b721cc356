/*
 * Times the script application's Find in two forms on one tree, a folder walk and a catalog
 * search, each beside other searches for the same name. The volume's type string picks the form,
 * so each run calls useVolumeOfType before find, which puts the name and the stop count into
 * global settings, runs the button's handler and collects what ArrowSteps counted. The engine
 * state is reset before the windows are made, and the volume table is reset at the end.
 */
#include "bench/folder-walk/Orvella31Find.h"

#include "bench/process-timing/ProcessTiming.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/osa/WindowObserver.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/search/FindListRows.h"
#include "scriptapp/search/FindSearch.h"
#include "scriptapp/search/SearchVolumes.h"
#include "scriptapp/window/RunAppleScript.h"

#include <QEventLoop>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

using benchtiming::Clock;

// Counts the chasing arrows' steps: each ends in an "update" of the indicator.
class ArrowSteps final : public osa::WindowObserver {
public:
    void viewChanged(osa::View&, osa::ViewChange) override { }
    void menuItemsInserted(osa::PopUpButton&, int, int) override { }
    void menuItemsRemoved(osa::PopUpButton&, int, int) override { }
    void menuItemChanged(osa::PopUpButton&, int) override { }
    // Rows may arrive several at a time, so the count is added up rather than the calls.
    void rowsInserted(osa::TableView&, int, int count) override { rows += std::size_t(count); }
    void rowsRemoved(osa::TableView&, int, int) override { }
    void rowChanged(osa::TableView&, int) override { }
    void columnTitleChanged(osa::TableView&, int) override { }
    void selectionChanged(osa::TableView&) override { }
    void scrollRequested(osa::TableView&, int) override { }
    void redrawRequested(osa::View&) override { ++steps; }

    std::size_t steps = 0;
    std::size_t rows = 0;
};

// The figures of one search. find fills them by position, and matches and steps have the same
// type, so swapping the two fields would compile and mix up the counts.
struct Find {
    double seconds = 0;
    std::size_t matches = 0;
    std::size_t steps = 0;
};

// Makes the tree the one volume in the table: "exfat" leads to the folder walk, "ext4" to the
// catalog search. The new table has to be in place before GetMountedVolumes runs, and the choice
// is set after that.
void useVolumeOfType(const PictureTree& tree, const char* type)
{
    filemanager::setVolumeTable(filemanager::VolumeTable({ { QString::fromStdString(tree.root),
        QStringLiteral("Disk"), QString::fromLatin1(type) } }));
    scriptapp::GetMountedVolumes();
    scriptapp::G_CURDLGSETTINGS.setVolumeChoice(0);
}

Find find(
    scriptapp::scriptside::ScriptSideTestWindows& windows, const QString& name, SInt32 stopCount)
{
    QStringToPascal(name, scriptapp::G_CURDLGSETTINGS.findName(), scriptapp::kFindNameCapacity);
    scriptapp::G_USERPREFS.setStopSearchLimit(stopCount);
    ArrowSteps observer;
    windows.main().addObserver(&observer);
    const Clock::time_point start = Clock::now();
    scriptapp::HandleClickOnFindButton();
    // Braced values are evaluated from left to right, and the clock is read first.
    Find found { benchtiming::secondsSince(start), observer.rows, observer.steps };
    // The observer lives on this stack frame, so the window must let go of it before the return.
    windows.main().removeObserver(&observer);
    return found;
}

// The version 7 XTension's catalog search of the same volume for the name.
double xtensionCatalogSearch(const PictureTree& tree, const QString& name)
{
    xtension::XTSearchRequest request;
    request.text = name;
    // The same limit of 90 that orvella31Find passes to find as the stop count.
    request.maxMatches = 90;
    request.volumes = { { -100, QString::fromStdString(tree.root) } };
    const Clock::time_point start = Clock::now();
    // Declared before the search, so it is destroyed after it and the callback's reference to it
    // stays valid.
    QEventLoop loop;
    xtension::XTBackgroundSearch running(
        { {}, [&loop](const xtension::XTSearchOutcome&) { loop.quit(); } });
    running.start(std::move(request));
    // Waits for the callback's quit. A quit that came before exec would have no effect, so the
    // outcome has to be delivered while this loop runs.
    loop.exec();
    return benchtiming::secondsSince(start);
}

// One chasing arrows' step on its own, the median of many.
double secondsPerStep()
{
    std::vector<double> each;
    for (int i = 0; i < 200; ++i) {
        const Clock::time_point start = Clock::now();
        scriptapp::AdvanceChasingArrows();
        each.push_back(benchtiming::secondsSince(start));
    }
    // The median keeps a few interrupted steps from shifting the figure.
    return benchtiming::median(each);
}

} // namespace

bool orvella31Find(const PictureTree& tree, int runs)
{
    scriptapp::ResetScriptEngineState();
    scriptapp::scriptside::ScriptSideTestWindows windows;
    const double step = secondsPerStep();
    std::vector<double> walks;
    std::vector<double> finds;
    std::vector<double> catalogs;
    std::vector<double> xtensions;
    std::vector<double> caselessFinds;
    Find walk;
    std::size_t peerMatches = 0;
    for (int r = 0; r < runs; ++r) {
        // The tree holds names such as "Logo-2-final.eps", which a case-sensitive search for
        // "LOGO" passes over; matching them would bring the stop count of 90 into play.
        useVolumeOfType(tree, "exfat");
        // "LOGO", which no name holds in that case, walks the whole tree.
        walk = find(windows, QStringLiteral("LOGO"), 90);
        walks.push_back(walk.seconds);
        const benchtiming::CommandRun peer
            = benchtiming::runCommand({ "find", tree.root, "-name", "*LOGO*" });
        finds.push_back(peer.seconds);
        // find prints one path to a line, so the newlines give the number of matches.
        peerMatches = std::size_t(std::count(peer.output.begin(), peer.output.end(), '\n'));

        useVolumeOfType(tree, "ext4");
        catalogs.push_back(find(windows, QStringLiteral("absent-name"), 90).seconds);
        xtensions.push_back(xtensionCatalogSearch(tree, QStringLiteral("absent-name")));
        // The catalog search ignores case.
        caselessFinds.push_back(
            benchtiming::runCommand({ "find", tree.root, "-iname", "*absent-name*" }).seconds);
    }
    const double ours = benchtiming::median(walks);
    const double peer = benchtiming::median(finds);
    // The arrows' share is an estimate from the step timed alone: 500 steps of 20 us are 10 ms, or
    // 10% of a 100 ms walk. The counts come from the last run, the times are medians over the
    // runs.
    std::printf("Orvella31ID Find by the folder walk of the whole tree (\"LOGO\"): %.0f ms, %zu "
                "matches, %zu chasing-arrow steps (%.0f us each, %.0f%% of the wait); find "
                "-name '*LOGO*' %.0f ms, %zu matches; ours / find = %.2f\n",
        ours * 1000, walk.matches, walk.steps, step * 1e6, 100.0 * double(walk.steps) * step / ours,
        peer * 1000, peerMatches, ours / peer);
    const double catalog = benchtiming::median(catalogs);
    const double xtension = benchtiming::median(xtensions);
    const double caseless = benchtiming::median(caselessFinds);
    std::printf("Orvella31ID Find by the catalog search (a name found nowhere): %.0f ms; the "
                "version 7 XTension's %.0f ms; ours / XTension = %.2f; find -iname %.0f ms, ours "
                "/ find = %.2f\n",
        catalog * 1000, xtension * 1000, catalog / xtension, caseless * 1000, catalog / caseless);
    filemanager::resetVolumeTable();
    // Compares the last run's counts; the catalog searches add printed figures but do not affect
    // the result.
    return walk.matches == peerMatches;
}
