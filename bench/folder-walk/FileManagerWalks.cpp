/*
 * Times searches of one generated tree and prints medians beside a peer's. Each search blocks on a
 * local event loop until its outcome arrives, and the type given to the process-wide volume table
 * beforehand decides whether the File Manager form walks the tree or makes a catalog call. The
 * table therefore has to be set before each group of searches, and is reset at the end.
 */
#include "bench/folder-walk/FileManagerWalks.h"

#include "bench/process-timing/ProcessTiming.h"
#include "bench/support/PeakMemory.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"

#include <QEventLoop>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using benchtiming::Clock;

// The figures of a single search; extraBytes is read from a PeakMemory made just before the clock
// starts.
struct Walk {
    double seconds = 0;
    std::size_t matches = 0;
    qint64 extraBytes = 0;
};

// One search from the click to its end on the main thread.
Walk search(
    const PictureTree& tree, xtension::XTSearchForm form, const QString& text, qint64 maxMatches)
{
    xtension::XTSearchRequest request;
    request.form = form;
    request.text = text;
    request.maxMatches = maxMatches;
    request.volumes = { { -100, QString::fromStdString(tree.root) } };
    Walk walk;
    const PeakMemory memory;
    // The request and the memory reading are prepared before the clock starts, and the memory is
    // read again only after the time is taken, so neither adds to the seconds.
    const Clock::time_point start = Clock::now();
    QEventLoop loop;
    xtension::XTBackgroundSearch running({ [&walk](const xtension::findinfo&) { ++walk.matches; },
        [&loop](const xtension::XTSearchOutcome&) { loop.quit(); } });
    running.start(std::move(request));
    loop.exec();
    walk.seconds = benchtiming::secondsSince(start);
    walk.extraBytes = memory.extraBytes();
    return walk;
}

// Replaces the whole table, leaving the tree as the only volume. In the calls below "exfat" makes
// the File Manager form walk and "ext4" lets it use the catalog search.
void useVolumeOfType(const PictureTree& tree, const char* type)
{
    filemanager::setVolumeTable(filemanager::VolumeTable({ { QString::fromStdString(tree.root),
        QStringLiteral("Disk"), QString::fromLatin1(type) } }));
}

// find prints one path per line, so the newlines are its matches, provided no path contains one;
// empty output gives 0.
std::size_t lines(const std::string& output)
{
    return std::size_t(std::count(output.begin(), output.end(), '\n'));
}

// The vectors gain one time per run, while a match count holds the latest run's value and
// extraBytes the largest seen.
struct Timed {
    std::vector<double> ours;
    std::vector<double> peer;
    std::size_t ourMatches = 0;
    std::size_t peerMatches = 0;
    qint64 extraBytes = 0;
};

// A ratio below 1 means ours was quicker: medians of 300 ms and 400 ms print 0.75.
void print(const char* what, const Timed& t)
{
    const double ours = benchtiming::median(t.ours);
    const double peer = benchtiming::median(t.peer);
    std::printf("%s: %.0f ms, %zu matches; peer %.0f ms, %zu matches; ours / peer = %.2f; peak "
                "memory of a walk %.1f MiB\n",
        what, ours * 1000, t.ourMatches, peer * 1000, t.peerMatches, ours / peer,
        double(t.extraBytes) / (1024 * 1024));
}

} // namespace

// The result rests on the last run: the "Logo" search must have stopped at exactly 90 matches, so
// the tree needs at least that many, and the "LOGO" walk must have met as many as find printed.
bool fileManagerWalks(const PictureTree& tree, int runs)
{
    using xtension::XTSearchForm;
    // The kept directory ids go beside the tree, not into the user's data folder.
    qputenv("XDG_DATA_HOME",
        QByteArray::fromStdString(std::filesystem::path(tree.root).parent_path() / "data"));
    // The walk's first run notes every folder it meets for the process; later runs find them
    // noted.
    filemanager::forgetDirectoryIds();
    useVolumeOfType(tree, "exfat");
    // This run is reported by itself and kept out of the medians, since it alone starts with no
    // folder noted.
    const Walk cold = search(tree, XTSearchForm::fileManager, QStringLiteral("LOGO"), 90);
    const auto findOf = [&tree](const char* pattern) {
        return std::vector<std::string> { "find", tree.root, "-name", pattern };
    };
    const double coldFind = benchtiming::runCommand(findOf("*LOGO*")).seconds;
    std::printf("File Manager volume walk of the whole tree, first run: %.0f ms; find %.0f ms; "
                "ours / find = %.2f; peak memory of the walk %.1f MiB\n",
        cold.seconds * 1000, coldFind * 1000, cold.seconds / coldFind,
        double(cold.extraBytes) / (1024 * 1024));

    // "Logo" stops at the user's limit; "LOGO", which no name holds in that case, walks the
    // whole tree, as find does for both.
    Timed limited;
    Timed whole;
    Timed catalog;
    for (int r = 0; r < runs; ++r) {
        // Needed on every pass, because the previous one ended with the volume offering the
        // catalog search.
        useVolumeOfType(tree, "exfat");
        Walk walk = search(tree, XTSearchForm::fileManager, QStringLiteral("Logo"), 90);
        limited.ours.push_back(walk.seconds);
        limited.ourMatches = walk.matches;
        benchtiming::CommandRun find = benchtiming::runCommand(findOf("*Logo*"));
        limited.peer.push_back(find.seconds);
        limited.peerMatches = lines(find.output);

        walk = search(tree, XTSearchForm::fileManager, QStringLiteral("LOGO"), 90);
        whole.ours.push_back(walk.seconds);
        whole.ourMatches = walk.matches;
        whole.extraBytes = std::max(whole.extraBytes, walk.extraBytes);
        find = benchtiming::runCommand(findOf("*LOGO*"));
        whole.peer.push_back(find.seconds);
        whole.peerMatches = lines(find.output);

        // The volume offers the catalog search: one call, as the version 7 XTension's.
        useVolumeOfType(tree, "ext4");
        walk = search(tree, XTSearchForm::fileManager, QStringLiteral("absent-name"), 90);
        catalog.ours.push_back(walk.seconds);
        catalog.extraBytes = std::max(catalog.extraBytes, walk.extraBytes);
        // The peer here is another search form in this process instead of find, with the same
        // text, limit and volume.
        walk = search(tree, XTSearchForm::catalogSearch, QStringLiteral("absent-name"), 90);
        catalog.peer.push_back(walk.seconds);
    }
    print("File Manager volume walk for \"Logo\", stop after 90, beside find -name '*Logo*'",
        limited);
    print(
        "File Manager volume walk of the whole tree (\"LOGO\"), beside find -name '*LOGO*'", whole);
    print("File Manager catalog search (a name found nowhere), beside the version 7 XTension's",
        catalog);
    // The table outlives this function, so later searches in the process would otherwise still see
    // the tree as the only volume.
    filemanager::resetVolumeTable();
    return limited.ourMatches == 90 && whole.ourMatches == whole.peerMatches;
}
