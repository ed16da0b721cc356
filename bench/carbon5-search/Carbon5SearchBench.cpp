// bench_carbon5_search [--files N] [--in FOLDER] [--runs R] [--keep]
// Orvella5's Find (limit 90) of a name found nowhere, so every item is examined, over a
// generated tree of N files (default 300,000) mounted as a volume: by the volume's catalog
// search and by the walk item by item of a volume without one; in the same run the version 7
// XTension's catalog search of the same volume and `find ROOT -iname '*name*'`. The first run
// after the tree was made is shown, then the median of R warm runs; ratios are ours / peer.
#include "bench/folder-walk/PictureTree.h"
#include "bench/process-timing/ProcessTiming.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "carbon/common/MissingPictureSearch.h"
#include "platform/filemanager/FileManagerState.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;

constexpr const char* kAbsent = "absent-name";
constexpr SInt16 kTreeVolume = -101;

double ourFind(const QString& root, carbon::VolumeSearchKind kind)
{
    carbon::VolumeEntry volume;
    FSSpecForPath(root, &volume.root);
    volume.vRefNum = kTreeVolume;
    volume.name = QStringLiteral("Disk");
    const Clock::time_point start = Clock::now();
    carbon::G_SEARCHTOTALMATCHES = 0;
    carbon::MissingPictureSearch find(QString::fromLatin1(kAbsent), 90, {});
    find.searchVolumes({ volume }, { kind });
    return benchtiming::secondsSince(start);
}

double xtensionFind(const QString& root)
{
    xtension::XTSearchRequest request;
    request.scope = xtension::XTSearchRequest::Scope::volumes;
    request.text = QString::fromLatin1(kAbsent);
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

double findRun(const std::string& root)
{
    return benchtiming::runCommand({ "find", root, "-iname", std::string("*") + kAbsent + "*" })
        .seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::size_t files = 300000;
    std::string in = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    int runs = 3;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            files = std::stoul(argv[++i]);
        else if (a == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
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
    std::printf(
        "first run: catalog %.0f ms, walk by index %.0f ms, version 7 %.0f ms, find %.0f ms\n",
        ourFind(root, catalog) * 1000, ourFind(root, walk) * 1000, xtensionFind(root) * 1000,
        findRun(tree.root) * 1000);
    std::vector<double> ours, walks, sevens, finds;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(ourFind(root, catalog));
        walks.push_back(ourFind(root, walk));
        sevens.push_back(xtensionFind(root));
        finds.push_back(findRun(tree.root));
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
    filemanager::resetVolumeTable();
    if (!keep) {
        std::error_code error;
        std::filesystem::remove_all(holder, error);
    }
    return 0;
}
