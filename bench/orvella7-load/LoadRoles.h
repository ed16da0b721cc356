#pragma once

// Orvella7ID's or Orvella6ID's load as a pair of processes of the benchmark program: the
// simulated InDesign serving a document ("--serve <document> <bundle>") and, beside it, the
// program's session ("--load <graphics> <7 or 6>") loading it through its main window whenever
// it is asked. A program that starts a pair hands its command line to runLoadRole first.

#include "bench/orvella7-load/WindowLoad.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

// The exit code of the role the command line names; nothing when it names none.
std::optional<int> runLoadRole(int argc, char** argv);

// A benchmark program that starts load pairs: its roles, else the benchmark run in a home of
// its own (bench/support/IsolatedHome.h) on the offscreen platform, given its arguments and
// the home folder, which goes afterwards.
int runLoadBench(int argc, char** argv,
    const std::function<int(const QStringList& arguments, const QString& home)>& run);

// "µs per <item> at <largest> / at 10000: <ratio>" when both sizes ran (sizes in order).
void printGrowth(const char* what, const std::vector<std::pair<int, double>>& microsecondsAt);

// A size given as "<items>:<files>", both at least 1.
struct ItemsAndFiles {
    int items = 0;
    int files = 0;
};
std::optional<ItemsAndFiles> itemsAndFilesOf(const QString& argument);

// What a load of a size needs under the root: its folder, the InDesign bundles the served
// document's host registers with, the pictures (those of a smaller size kept) and the
// document placing them in turn; nothing, with the reason printed, when one cannot be made.
struct LoadInputs {
    QString folder;
    QString bundle; // InDesign CC 2015's, for Orvella7ID
    QString bundle6; // InDesign CC 2014's, for Orvella6ID
    QStringList pictures;
    QString document;
};
std::optional<LoadInputs> writeLoadInputs(const QString& root, const ItemsAndFiles& size);

struct LoadRun {
    double ms = 0;
    int paints = 0; // of the count text: the progress redraws
    qint64 extraBytes = 0; // the peak beyond the memory in use before
};

class LoadPair {
public:
    // Starts the host with the document freshly opened and the load process beside it.
    static std::unique_ptr<LoadPair> start(
        const QString& document, const QString& bundle, qint64 graphics, Deliverable deliverable);
    ~LoadPair();

    int threads() const { return threads_; } // the load's file-reading threads
    // One load through a fresh window: the first after start is the user's first.
    std::optional<LoadRun> load();
    // Hands the load process's heap back to the system.
    void trim();
    // The median of Orvella6ID's handler calls, in microseconds; 0 when they did not run.
    double handlerMicroseconds();
    // Ends both; the peak resident memory of the load process, in KiB.
    long finish();

private:
    class Role;
    LoadPair() = default;

    std::unique_ptr<Role> host_;
    std::unique_ptr<Role> load_;
    int threads_ = 1;
};

} // namespace bench
