// copy_to_folder_bench [--in FOLDER] [--files N] [--megabytes M] [--runs R]
// Copy to folder of N picture files (default 500) totalling M megabytes (default 2,100)
// into a fresh folder of the same file system, warm cache, against one cp -a of the same
// files into another fresh folder, run from this process: the file operations alone, and the
// link tool's copy of N displayed pictures (each file copied once, its picture relinked to the
// copy and read again, here from a host that takes every relink at once). Each run syncs the
// disk first and turns which copy goes first; figures are medians of R runs (default 3).
// Needs four times the total free; everything it writes is removed at the end.
#include "bench/process-timing/ProcessTiming.h"
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FileOperations.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using benchtiming::Clock;

// Sizes from about 0.3 to 2.7 times the mean, shuffled, adding up to the total.
std::vector<std::size_t> fileSizes(std::size_t files, std::size_t totalBytes)
{
    std::vector<std::size_t> sizes;
    const std::size_t mean = totalBytes / files;
    for (std::size_t i = 0; i < files; ++i)
        sizes.push_back(mean * (3 + (i * 37) % 25) / 15);
    std::size_t sum = 0;
    for (std::size_t s : sizes)
        sum += s;
    for (std::size_t& s : sizes)
        s = std::size_t(double(s) * double(totalBytes) / double(sum)) + 1;
    std::shuffle(sizes.begin(), sizes.end(), std::mt19937(7));
    return sizes;
}

bool writeFile(const std::string& path, std::size_t size, const std::vector<char>& noise)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t offset = size % noise.size();
    while (size > 0) {
        const std::size_t n = std::min(size, noise.size() - offset);
        if (::write(fd, noise.data() + offset, n) != ssize_t(n)) {
            ::close(fd);
            return false;
        }
        size -= n;
        offset = 0;
    }
    return ::close(fd) == 0;
}

// The displayed pictures of the sources, one each, and a host that links whatever it is asked
// to at once; the link tool's copy runs over them.
class ToolCopy {
public:
    explicit ToolCopy(const std::vector<std::string>& sources)
        : sources_(sources)
    {
        requests_.relinkPicture = [this](qint64 pictureID, const QString& newPath, bool) {
            asked_[pictureID] = newPath;
            return true;
        };
        actions_.window.traverseImages = [this](qint64 pictureID, qint64) {
            const qint64 index = GetIndexInFullPictureListByPictureID(pictureID);
            if (index >= 0)
                G_FULLPICLIST[std::size_t(index)].posixPath = asked_[pictureID];
        };
    }

    // Successes of a copy into the folder.
    qint64 run(const std::string& folder)
    {
        InstalledActionsScope installed(actions_);
        InitializePictureListsInMemory(qint64(sources_.size()));
        std::vector<picinfo> pictures;
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            picinfo& record = G_FULLPICLIST[i];
            record.pictureID = qint64(i) + 1;
            record.posixPath = QString::fromStdString(sources_[i]);
            record.name = record.posixPath.section(u'/', -1);
            record.hasDiskFile = 1;
            pictures.push_back(record);
        }
        G_FULLPICCOUNT = qint64(sources_.size());
        RunCancel cancel;
        const FolderActionRun copied = MoveCopyCollectToFolder(
            requests_, RelinkAction::copy, pictures, QString::fromStdString(folder), cancel, {});
        DisposePictureListsInMemory();
        return copied.succeeded;
    }

private:
    const std::vector<std::string>& sources_;
    BrowserActions actions_;
    LinkRequests requests_;
    std::unordered_map<qint64, QString> asked_;
};

} // namespace

int main(int argc, char** argv)
{
    std::string in = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::size_t files = 500;
    std::size_t megabytes = 2100;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (a == "--files" && i + 1 < argc)
            files = std::stoul(argv[++i]);
        else if (a == "--megabytes" && i + 1 < argc)
            megabytes = std::stoul(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    const std::size_t totalBytes = megabytes << 20;
    const std::uint64_t free = benchtiming::freeBytesAt(in);
    if (free < totalBytes * 4 + (std::size_t(512) << 20)) {
        std::fprintf(stderr, "%s has %llu MB free; %zu MB are needed\n", in.c_str(),
            (unsigned long long)(free >> 20), megabytes * 4 + 512);
        return 1;
    }
    std::string holder = in + "/orvella-copy-bench-XXXXXX";
    if (!::mkdtemp(holder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string sourceFolder = holder + "/Links";
    ::mkdir(sourceFolder.c_str(), 0755);
    std::vector<char> noise(std::size_t(1) << 20);
    std::mt19937 random(11);
    for (char& c : noise)
        c = char(random());
    std::vector<std::string> sources;
    const std::vector<std::size_t> sizes = fileSizes(files, totalBytes);
    for (std::size_t i = 0; i < files; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/picture-%03zu.tif", i);
        sources.push_back(sourceFolder + name);
        if (!writeFile(sources.back(), sizes[i], noise)) {
            std::perror(sources.back().c_str());
            return 1;
        }
    }
    std::printf("%zu files, %zu MB, under %s\n", files, megabytes, holder.c_str());

    std::vector<double> ours;
    std::vector<double> tool;
    std::vector<double> cp;
    int failures = 0;
    ToolCopy toolCopy(sources);
    for (int r = 0; r < runs; ++r) {
        ::sync();
        const std::string ourFolder = holder + "/ours-" + std::to_string(r);
        const std::string cpFolder = holder + "/cp-" + std::to_string(r);
        const std::string toolFolder = holder + "/tool-" + std::to_string(r);
        ::mkdir(ourFolder.c_str(), 0755);
        ::mkdir(cpFolder.c_str(), 0755);
        ::mkdir(toolFolder.c_str(), 0755);
        const auto runOurs = [&] {
            const Clock::time_point start = Clock::now();
            for (const std::string& source : sources) {
                const filemanager::FileOperationResult result = filemanager::copyFileToFolder(
                    QString::fromStdString(source), QString::fromStdString(ourFolder));
                if (!result.ok() && ++failures == 1)
                    std::fprintf(stderr, "copy failed: %s\n",
                        filemanager::fileErrorDescription(result.error).toUtf8().constData());
            }
            ours.push_back(benchtiming::secondsSince(start));
        };
        const auto runCp = [&] {
            std::vector<std::string> command = { "cp", "-a" };
            command.insert(command.end(), sources.begin(), sources.end());
            command.push_back(cpFolder);
            const benchtiming::CommandRun run = benchtiming::runCommand(command);
            failures += run.exitCode != 0;
            cp.push_back(run.seconds);
        };
        const auto runTool = [&] {
            const Clock::time_point start = Clock::now();
            const qint64 copied = toolCopy.run(toolFolder);
            tool.push_back(benchtiming::secondsSince(start));
            failures += int(qint64(sources.size()) - copied);
        };
        std::vector<std::function<void()>> order { runOurs, runTool, runCp };
        std::rotate(order.begin(), order.begin() + r % 3, order.end());
        for (const auto& copy : order) {
            copy();
            ::sync();
        }
        std::error_code ec;
        std::filesystem::remove_all(toolFolder, ec);
        std::filesystem::remove_all(ourFolder, ec);
        std::filesystem::remove_all(cpFolder, ec);
    }
    const double oursSeconds = benchtiming::median(ours);
    const double toolSeconds = benchtiming::median(tool);
    const double cpSeconds = benchtiming::median(cp);
    std::printf("copy to folder: %.0f ms; cp -a: %.0f ms; ours / cp = %.2f (%d failures)\n",
        oursSeconds * 1000, cpSeconds * 1000, oursSeconds / cpSeconds, failures);
    std::printf("link tool copy with relinks: %.0f ms; tool / cp = %.2f\n", toolSeconds * 1000,
        toolSeconds / cpSeconds);
    std::error_code ec;
    std::filesystem::remove_all(holder, ec);
    return failures == 0 ? 0 : 2;
}
