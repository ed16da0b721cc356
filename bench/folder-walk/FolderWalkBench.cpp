// folder_walk_bench [--files N] [--chain DEPTH] [--in FOLDER] [--runs R] [--keep] [--one-name]
// The missing-picture search (mode 0: exact names) as the user waits for it: the search engine
// on its own thread, its progress and matches handed to the main thread's event loop, over a
// generated tree of N files (default 294,000; PictureTree.h) with packages and hidden folders
// inside, warm cache, 50 sought names of which 10 are absent, against one find run with the same
// names from this process (hidden items and bundle extensions pruned, so it finds the same files),
// and beside bfs and fdfind when they are installed; then the XTension's search of the same tree,
// as a volume (its catalog search) and as a chosen folder (its walk), against our search;
// then the version 6 deliverables' File Manager search of it (FileManagerWalks.h) and the
// version 3.1 application's Find (Orvella31Find.h). Between them the search for one name
// beside bfs (OneNameSearch.h), at least 7 runs; --one-name runs that alone.
// Then the same search of a chain of folders DEPTH deep (default 5,000; 0 leaves it out), a
// file and a side folder with another every 250 levels, with the process's descriptor limit
// at 64 and at 20,000 (or the hard limit), and find over it.
// Each figure is the median of R runs after one warm-up run; ratios are
// ours / peer.
#include "bench/folder-walk/AppSearch.h"
#include "bench/folder-walk/FileManagerWalks.h"
#include "bench/folder-walk/FindCommands.h"
#include "bench/folder-walk/OneNameSearch.h"
#include "bench/folder-walk/Orvella31Find.h"
#include "bench/folder-walk/PictureTree.h"
#include "bench/process-timing/ProcessTiming.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/tests/FolderChain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unordered_map>
#include <vector>

namespace {

using benchtiming::Clock;

using Found = AppSearchFound;

Found ourSearch(const PictureTree& tree)
{
    return appSearch(tree.root, tree.sought);
}

// find's walk alone, for scale: the prune and no name to test.
std::vector<std::string> findWalkOnlyCommand(const PictureTree& tree)
{
    std::vector<std::string> args = findCommand("find", tree);
    args.resize(args.size() - 3 * tree.sought.size() - 1); // the names, ")" and "-print"
    args.insert(args.end(), { "-false", ")" });
    return args;
}

std::vector<std::string> fdCommand(const PictureTree& tree)
{
    std::string pattern = "^(";
    for (std::size_t i = 0; i < tree.sought.size(); ++i) {
        if (i > 0)
            pattern += '|';
        for (char c : tree.sought[i]) {
            if (std::strchr(".^$*+?()[]{}|\\", c))
                pattern += '\\';
            pattern += c;
        }
    }
    pattern += ")$";
    std::vector<std::string> args
        = { "fdfind", "--no-ignore", "--case-sensitive", "--color=never" };
    for (const std::string& extension : tree.packageExtensions)
        args.insert(args.end(), { "--exclude", "*." + extension });
    args.insert(args.end(), { pattern, tree.root });
    return args;
}

std::set<std::string> namesInOutput(const std::string& output)
{
    std::set<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        names.insert(line.substr(line.rfind('/') + 1));
    }
    return names;
}

bool installed(const char* program)
{
    return benchtiming::runCommand({ program, "--version" }).exitCode == 0;
}

// The XTension's search as the user waits for it, from the click to the count text: its
// background run, each match handed to this (the main) thread, until the end is handed over.
// The text is found nowhere, so the volume's catalog call and the folder walk both examine
// every item.
std::size_t xtensionSearch(const PictureTree& tree, xtension::XTSearchRequest::Scope scope)
{
    xtension::XTSearchRequest request;
    request.scope = scope;
    request.text = QStringLiteral("absent-name");
    request.maxMatches = 90;
    request.folderPath = QString::fromStdString(tree.root);
    request.volumes = { { -101, request.folderPath } };
    std::size_t matches = 0;
    QEventLoop loop;
    xtension::XTBackgroundSearch search({ [&matches](const xtension::findinfo&) { ++matches; },
        [&loop](const xtension::XTSearchOutcome&) { loop.quit(); } });
    search.start(std::move(request));
    loop.exec();
    return matches;
}

struct Peer {
    const char* label;
    std::vector<std::string> command;
    std::vector<double> seconds;
    std::set<std::string> names;
};

constexpr int kChainEvery = 250;

// The search of every file of the chain, with the soft descriptor limit at each of the
// limits, run after run; false when one finds less than every file.
bool chainSearches(const std::string& root, int depth, int runs)
{
    PictureTree chain;
    chain.root = root;
    for (int level = kChainEvery; level <= depth; level += kChainEvery) {
        chain.sought.push_back(testsupport::chainFileName(level));
        chain.sought.push_back("in-e.jpg");
    }
    rlimit saved {};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const rlim_t limits[] = { 64, std::min<rlim_t>(20000, saved.rlim_max) };
    std::vector<double> seconds[2];
    std::size_t matches[2] = {};
    ourSearch(chain); // warm-up of the cache
    for (int r = 0; r < runs; ++r) {
        for (int l = 0; l < 2; ++l) {
            rlimit limit = saved;
            limit.rlim_cur = limits[l];
            ::setrlimit(RLIMIT_NOFILE, &limit);
            const Clock::time_point start = Clock::now();
            matches[l] = ourSearch(chain).matches;
            seconds[l].push_back(benchtiming::secondsSince(start));
        }
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    const double low = benchtiming::median(seconds[0]);
    const double high = benchtiming::median(seconds[1]);
    const double find = benchtiming::median([&] {
        std::vector<double> runsOfFind;
        for (int r = 0; r < runs; ++r)
            runsOfFind.push_back(
                benchtiming::runCommand({ "find", root, "-name", "*.jpg", "-print" }).seconds);
        return runsOfFind;
    }());
    std::printf(
        "a chain %d folders deep, %zu files sought: descriptor limit %lu %.1f ms (%zu "
        "found), limit %lu %.1f ms (%zu found); %lu / %lu = %.2f; find %.1f ms, ours at %lu "
        "/ find = %.2f\n",
        depth, chain.sought.size(), static_cast<unsigned long>(limits[0]), low * 1000, matches[0],
        static_cast<unsigned long>(limits[1]), high * 1000, matches[1],
        static_cast<unsigned long>(limits[0]), static_cast<unsigned long>(limits[1]), low / high,
        find * 1000, static_cast<unsigned long>(limits[0]), low / find);
    return matches[0] == chain.sought.size() && matches[1] == chain.sought.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::size_t files = 294000;
    std::string in = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    int runs = 3;
    int chainDepth = 5000;
    bool keep = false;
    bool oneNameOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            files = std::stoul(argv[++i]);
        else if (a == "--chain" && i + 1 < argc)
            chainDepth = std::max(0, std::atoi(argv[++i]));
        else if (a == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            keep = true;
        else if (a == "--one-name")
            oneNameOnly = true;
    }
    std::string holder = in + "/orvella-walk-bench-XXXXXX";
    if (!::mkdtemp(holder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    Clock::time_point start = Clock::now();
    const PictureTree tree = makePictureTree(holder + "/Disk", files);
    std::printf("tree: %zu files, %zu folders under %s (made in %.1f s)\n", tree.files,
        tree.folders, tree.root.c_str(), benchtiming::secondsSince(start));

    if (oneNameOnly) {
        const bool same = oneNameSearches(tree, std::max(runs, 7));
        if (!keep) {
            std::error_code ec;
            std::filesystem::remove_all(holder, ec);
        }
        return same ? 0 : 2;
    }

    std::vector<Peer> peers;
    peers.push_back({ "find", findCommand("find", tree), {}, {} });
    Peer findWalk { "find walk only", findWalkOnlyCommand(tree), {}, {} };
    if (installed("bfs"))
        peers.push_back({ "bfs", findCommand("bfs", tree), {}, {} });
    if (installed("fdfind"))
        peers.push_back({ "fdfind", fdCommand(tree), {}, {} });

    const long residentBefore = benchtiming::peakResidentKiB();
    Found ours = ourSearch(tree); // warm-up of the cache
    for (Peer& peer : peers)
        peer.names = namesInOutput(benchtiming::runCommand(peer.command).output);
    std::vector<double> searchSeconds;
    // The tree is the XTension's second volume.
    filemanager::setVolumeTable(
        filemanager::VolumeTable({ { QStringLiteral("/"), QStringLiteral("Root") },
            { QString::fromStdString(tree.root), QStringLiteral("Disk") } }));
    std::vector<double> catalogSeconds;
    std::vector<double> walkSeconds;
    std::size_t xtensionMatches = 0;
    for (int r = 0; r < runs; ++r) {
        start = Clock::now();
        ours = ourSearch(tree);
        searchSeconds.push_back(benchtiming::secondsSince(start));
        start = Clock::now();
        xtensionMatches += xtensionSearch(tree, xtension::XTSearchRequest::Scope::volumes);
        catalogSeconds.push_back(benchtiming::secondsSince(start));
        start = Clock::now();
        xtensionMatches += xtensionSearch(tree, xtension::XTSearchRequest::Scope::folder);
        walkSeconds.push_back(benchtiming::secondsSince(start));
        for (Peer& peer : peers)
            peer.seconds.push_back(benchtiming::runCommand(peer.command).seconds);
        findWalk.seconds.push_back(benchtiming::runCommand(findWalk.command).seconds);
    }
    const long residentAfter = benchtiming::peakResidentKiB();

    const double search = benchtiming::median(searchSeconds);
    std::printf("our search (mode 0, %zu names): %.0f ms, %zu items met, %zu matches, %zu names "
                "found\n",
        tree.sought.size(), search * 1000, ours.items, ours.matches, ours.names.size());
    bool same = true;
    for (const Peer& peer : peers) {
        const double seconds = benchtiming::median(peer.seconds);
        std::printf("%-7s %.0f ms, %zu names found%s; ours / %s = %.2f\n", peer.label,
            seconds * 1000, peer.names.size(), peer.names == ours.names ? "" : " (DIFFERENT)",
            peer.label, search / seconds);
        same = same && peer.names == ours.names;
    }
    const double findWalkSeconds = benchtiming::median(findWalk.seconds);
    std::printf(
        "(for scale: find's walk with the prune and no name: %.0f ms; ours / that = %.2f)\n",
        findWalkSeconds * 1000, search / findWalkSeconds);
    const double catalog = benchtiming::median(catalogSeconds);
    const double walk = benchtiming::median(walkSeconds);
    std::printf("XTension search, a name found nowhere (%zu matches): volume catalog search %.0f "
                "ms, XTension / our search = %.2f; folder walk %.0f ms, XTension / our search = "
                "%.2f\n",
        xtensionMatches, catalog * 1000, catalog / search, walk * 1000, walk / search);
    std::printf(
        "peak resident memory: %ld KiB (%ld KiB before the searches); largest peer %ld KiB\n",
        residentAfter, residentBefore, benchtiming::childrenPeakResidentKiB());

    same = oneNameSearches(tree, std::max(runs, 7)) && same;
    same = fileManagerWalks(tree, runs) && same;
    same = orvella31Find(tree, runs) && same;

    if (chainDepth > 0) {
        const std::string chainRoot = holder + "/Chain";
        std::filesystem::create_directories(chainRoot);
        filemanager::resetVolumeTable();
        same = testsupport::makeFolderChain(chainRoot, chainDepth, kChainEvery)
            && chainSearches(chainRoot, chainDepth, runs) && same;
        testsupport::removeFolderChain(chainRoot, chainDepth);
    }

    if (!keep) {
        std::error_code ec;
        std::filesystem::remove_all(holder, ec);
    } else {
        std::printf("kept %s\n", holder.c_str());
    }
    return same ? 0 : 2;
}
