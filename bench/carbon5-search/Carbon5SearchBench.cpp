// bench_carbon5_search [--files N] [--in FOLDER] [--runs R] [--keep]
// Orvella5's Find (limit 90) of a name found nowhere, so every item is examined, over
// folder_walk_bench's generated tree of N files (default 294,000) mounted as a volume: by the
// volume's catalog search and by the walk item by item of a volume without one; in the same
// run the version 7 XTension's catalog search of the same volume, the application's search
// for the same single name (AppSearch.h) and `find ROOT -iname '*name*'`. The first run after
// the tree was made is shown, then the median of R warm runs (at least 7); ratios are
// ours / peer, and of the catalog search beside the application's each run's ratio too.
#include "bench/folder-walk/AppSearch.h"
#include "bench/folder-walk/PictureTree.h"
#include "bench/process-timing/ProcessTiming.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "carbon/common/MissingPictureSearch.h"
#include "platform/filemanager/FileManagerState.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;

const std::string kAbsent = PictureTree().absentName;
constexpr SInt16 kTreeVolume = -101;

double ourFind(const QString& root, carbon::VolumeSearchKind kind)
{
    carbon::VolumeEntry volume;
    FSSpecForPath(root, &volume.root);
    volume.vRefNum = kTreeVolume;
    volume.name = QStringLiteral("Disk");
    const Clock::time_point start = Clock::now();
    carbon::G_SEARCHTOTALMATCHES = 0;
    carbon::MissingPictureSearch find(QString::fromStdString(kAbsent), 90, {});
    find.searchVolumes({ volume }, { kind });
    return benchtiming::secondsSince(start);
}

double xtensionFind(const QString& root)
{
    xtension::XTSearchRequest request;
    request.scope = xtension::XTSearchRequest::Scope::volumes;
    request.text = QString::fromStdString(kAbsent);
    request.maxMatches = 90;
    request.folderPath = root;
    request.volumes = { { kTreeVolume, root } };
    const Clock::time_point start = Clock::now();
    QEventLoop loop;
    xtension::XTBackgroundSearch search({ [](const xtension::findinfo&) {},
        [&loop](const xtension::XTSearchOutcome&) { loop.quit(); } });
    search.start(std::move(request));
    loop.exec();
    return benchtiming::secondsSince(start);
}

double appFind(const std::string& root)
{
    const Clock::time_point start = Clock::now();
    appSearch(root, { kAbsent });
    return benchtiming::secondsSince(start);
}

double loadAverage()
{
    double load[1] = {};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

double findRun(const std::string& root)
{
    return benchtiming::runCommand({ "find", root, "-iname", std::string("*") + kAbsent + "*" })
        .seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::size_t files = 294000;
    std::string in = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    int runs = 7;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            files = std::stoul(argv[++i]);
        else if (a == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(7, std::atoi(argv[++i]));
        else if (a == "--keep")
            keep = true;
    }
    std::string holder = in + "/orvella-carbon5-search-XXXXXX";
    if (!::mkdtemp(holder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const PictureTree tree = makePictureTree(holder + "/Disk", files);
    const QString root = QString::fromStdString(tree.root);
    std::printf(
        "tree: %zu files, %zu folders under %s\n", tree.files, tree.folders, tree.root.c_str());
    filemanager::setVolumeTable(filemanager::VolumeTable(
        { { QStringLiteral("/"), QStringLiteral("Root") }, { root, QStringLiteral("Disk") } }));

    using enum carbon::VolumeSearchKind;
    std::printf("first run: catalog %.0f ms, walk by index %.0f ms, version 7 %.0f ms, "
                "application %.0f ms, find %.0f ms\n",
        ourFind(root, catalog) * 1000, ourFind(root, walk) * 1000, xtensionFind(root) * 1000,
        appFind(tree.root) * 1000, findRun(tree.root) * 1000);
    const double loadBefore = loadAverage();
    std::vector<double> ours, walks, sevens, apps, finds, byApp;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(ourFind(root, catalog));
        walks.push_back(ourFind(root, walk));
        sevens.push_back(xtensionFind(root));
        apps.push_back(appFind(tree.root));
        finds.push_back(findRun(tree.root));
        byApp.push_back(ours.back() / apps.back());
    }
    const double our = benchtiming::median(ours);
    const double walked = benchtiming::median(walks);
    const double seven = benchtiming::median(sevens);
    const double found = benchtiming::median(finds);
    std::printf("warm (median of %d): catalog %.0f ms, walk by index %.0f ms, version 7 catalog "
                "%.0f ms, find %.0f ms\n",
        runs, our * 1000, walked * 1000, seven * 1000, found * 1000);
    std::printf("catalog / version 7 = %.2f (at most 1.2), catalog / find = %.2f (below 1), "
                "walk / catalog = %.2f (at most 2)\n",
        our / seven, our / found, walked / our);
    std::printf("catalog search of one name beside the application's: catalog %.1f ms, "
                "application %.1f ms; catalog / application min %.2f median %.2f max %.2f "
                "(at most 1.0); n %d; load average %.1f before, %.1f after\n",
        our * 1000, benchtiming::median(apps) * 1000, *std::min_element(byApp.begin(), byApp.end()),
        benchtiming::median(byApp), *std::max_element(byApp.begin(), byApp.end()), runs, loadBefore,
        loadAverage());
    filemanager::resetVolumeTable();
    if (!keep) {
        std::error_code error;
        std::filesystem::remove_all(holder, error);
    }
    return 0;
}
