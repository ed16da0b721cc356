/*
 * Times the application's search for one name against the bfs command on the same tree and checks
 * that both give the same paths. oneNameSearches first makes sure bfs runs, then calls oneName for
 * the absent name and for the one with three copies. oneName alternates the two searches and
 * prints their times and ratios.
 */
#include "bench/folder-walk/OneNameSearch.h"

#include "bench/folder-walk/AppSearch.h"
#include "bench/folder-walk/FindCommands.h"
#include "bench/process-timing/ProcessTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using benchtiming::Clock;

// A set makes the comparison independent of the order bfs prints in. Text after the last newline
// is dropped.
std::set<std::string> linesOf(const std::string& output)
{
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(output.substr(start, end - start));
    return lines;
}

double loadAverage()
{
    // getloadavg returns the number of samples it filled in; anything but 1 is reported as -1.
    double load[1] = {};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

bool oneName(
    const char* label, const PictureTree& tree, const std::vector<std::string>& sought, int runs)
{
    PictureTree peerTree = tree;
    // bfs gets the name once, even where sought repeats it for the application's search.
    peerTree.sought = { sought.front() };
    const std::vector<std::string> bfs = findCommand("bfs", peerTree);
    const double loadBefore = loadAverage();
    // The first run of each, then interleaved runs.
    Clock::time_point start = Clock::now();
    AppSearchFound ours = appSearch(tree.root, sought);
    const double ourFirst = benchtiming::secondsSince(start);
    const benchtiming::CommandRun bfsFirst = benchtiming::runCommand(bfs);
    std::set<std::string> theirs = linesOf(bfsFirst.output);
    const bool sameFirst = ours.paths == theirs;
    std::vector<double> ourSeconds, bfsSeconds, ratios;
    for (int r = 0; r < runs; ++r) {
        start = Clock::now();
        ours = appSearch(tree.root, sought);
        ourSeconds.push_back(benchtiming::secondsSince(start));
        const benchtiming::CommandRun peer = benchtiming::runCommand(bfs);
        bfsSeconds.push_back(peer.seconds);
        theirs = linesOf(peer.output);
        // Pairs neighbouring runs, so the median can differ from the ratio of medians printed
        // last: ours 10, 20, 30 ms against bfs 40, 10, 20 ms gives 1.5 here, but 20 / 20 = 1.0
        // there.
        ratios.push_back(ourSeconds.back() / bfsSeconds.back());
    }
    const bool same = sameFirst && ours.paths == theirs;
    // min_element needs at least one ratio, so runs must be 1 or more.
    std::printf("one name %s (\"%s\", sought %zu times): first run ours %.1f ms, bfs %.1f ms; "
                "then ours %.1f ms, %zu found; bfs %.1f ms, %zu found%s; ours/bfs min %.2f "
                "median %.2f max %.2f; n %d; load average %.1f before, %.1f after\n",
        label, sought.front().c_str(), sought.size(), ourFirst * 1000, bfsFirst.seconds * 1000,
        benchtiming::median(ourSeconds) * 1000, ours.paths.size(),
        benchtiming::median(bfsSeconds) * 1000, theirs.size(), same ? "" : " (DIFFERENT)",
        *std::min_element(ratios.begin(), ratios.end()), benchtiming::median(ratios),
        *std::max_element(ratios.begin(), ratios.end()), runs, loadBefore, loadAverage());
    std::printf("one name %s: ours/bfs %.2f\n", label,
        benchtiming::median(ourSeconds) / benchtiming::median(bfsSeconds));
    return same;
}

} // namespace

bool oneNameSearches(const PictureTree& tree, int runs)
{
    if (benchtiming::runCommand({ "bfs", "-version" }).exitCode != 0) {
        std::printf("one name: bfs is not installed\n");
        return false;
    }
    // Both searches finish before their results are combined, so a difference in the first still
    // leaves the second's lines printed.
    const bool absent = oneName("absent", tree, { tree.absentName }, runs);
    const bool found = oneName("found", tree, std::vector<std::string>(3, tree.foundThrice), runs);
    return absent && found;
}
