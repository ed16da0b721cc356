#pragma once

// Orvella7ID's load as a pair of processes of the benchmark program: the simulated InDesign
// serving a document ("--serve <document> <bundle>") and, beside it, Orvella7ID's session
// ("--load <graphics>") loading it through its main window whenever it is asked. A program
// that starts a pair hands its command line to runLoadRole first.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bench {

// The exit code of the role the command line names; nothing when it names none.
std::optional<int> runLoadRole(int argc, char** argv);

// Writes the InDesign bundle the served document's host registers with, under the root.
QString writeLoadBundle(const QString& root);

struct LoadRun {
    double ms = 0;
    int paints = 0; // of the count text: the progress redraws
    qint64 extraBytes = 0; // the peak beyond the memory in use before
};

class LoadPair {
public:
    // Starts the host with the document freshly opened and the load process beside it.
    static std::unique_ptr<LoadPair> start(
        const QString& document, const QString& bundle, qint64 graphics);
    ~LoadPair();

    int threads() const { return threads_; } // the load's file-reading threads
    // One load through a fresh window: the first after start is the user's first.
    std::optional<LoadRun> load();
    // Hands the load process's heap back to the system.
    void trim();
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
