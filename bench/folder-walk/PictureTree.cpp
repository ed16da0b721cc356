#include "bench/folder-walk/PictureTree.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSections = 10;
constexpr int kFoldersPerSection = 10;
constexpr int kFilesPerFolder = 50;
// Beside the jobs: one folder this wide, and chains this deep with files at every level.
constexpr std::size_t kWideFolderFiles = 20000;
constexpr int kChains = 40;
constexpr int kChainDepth = 30;
constexpr int kFilesPerChainLevel = 5;

// Every fourth name is not ASCII: composed and decomposed accents, Greek, CJK.
std::string pictureName(std::size_t n)
{
    static const char* const patterns[] = { "IMG_%07zu.jpg", "scan %zu.tif", "Logo-%zu-final.eps",
        "photo_%zu.psd", "page-%zu.pdf", "DSC%06zu.JPG" };
    static const char* const foreign[] = { "Z\u00fcrich %zu.jpg", "Cafe\u0301-%zu.tif",
        "\u5199\u771f_%zu.psd", "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 %zu.eps", "\u00d8re-%zu.pdf",
        "Stra\u00dfe_%zu.JPG" };
    char name[64];
    std::snprintf(name, sizeof name, n % 4 == 3 ? foreign[n % 6] : patterns[n % 6], n);
    return name;
}

void makeFolder(const std::string& path, PictureTree& tree)
{
    if (::mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + path);
    ++tree.folders;
}

void makeFile(const std::string& path, PictureTree& tree)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST)
        return;
    if (fd < 0)
        throw std::runtime_error("cannot make " + path);
    ::close(fd);
    ++tree.files;
}

} // namespace

PictureTree makePictureTree(const std::string& root, std::size_t minimumFiles)
{
    PictureTree tree;
    tree.root = root;
    tree.packageExtensions = { "app", "bundle", "plugin" };
    makeFolder(root, tree);
    const std::size_t perJob = std::size_t(kSections) * kFoldersPerSection * kFilesPerFolder;
    const std::size_t besideJobs
        = kWideFolderFiles + std::size_t(kChains) * kChainDepth * kFilesPerChainLevel;
    const std::size_t jobs
        = (std::max(minimumFiles, besideJobs + perJob) - besideJobs + perJob - 1) / perJob;
    const std::size_t pictures = jobs * perJob;
    // 40 names present once or twice, spread over the tree, and 10 absent; some of them also
    // hidden away in packages and hidden folders, where no search may find them.
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < 40; ++i)
        present.push_back((i * 7919 + 1234) % pictures);
    for (std::size_t i = 0; i < 50; ++i)
        tree.sought.push_back(
            i % 5 == 4 ? "missing-" + std::to_string(i) + ".psd" : pictureName(present[i - i / 5]));
    std::size_t n = 0;
    std::size_t leaf = 0;
    for (std::size_t j = 0; j < jobs; ++j) {
        const std::string job = root + "/Job " + std::to_string(1000 + j);
        makeFolder(job, tree);
        for (int s = 0; s < kSections; ++s) {
            const std::string section = job + "/Section-" + std::to_string(s);
            makeFolder(section, tree);
            for (int f = 0; f < kFoldersPerSection; ++f, ++leaf) {
                const std::string folder = section + "/Links " + std::to_string(f);
                makeFolder(folder, tree);
                for (int k = 0; k < kFilesPerFolder; ++k)
                    makeFile(folder + "/" + pictureName(n++), tree);
                const std::string hideout = tree.sought[leaf % tree.sought.size()];
                if (leaf % 10 == 3) {
                    const std::string package = folder + "/Viewer."
                        + tree.packageExtensions[leaf % tree.packageExtensions.size()];
                    makeFolder(package, tree);
                    makeFolder(package + "/Contents", tree);
                    makeFile(package + "/Contents/Info.plist", tree);
                    makeFolder(package + "/Contents/Resources", tree);
                    for (int r = 0; r < 20; ++r)
                        makeFile(package + "/Contents/Resources/icon-" + std::to_string(r) + ".png",
                            tree);
                    makeFile(package + "/Contents/Resources/" + hideout, tree);
                } else if (leaf % 10 == 7) {
                    makeFolder(folder + "/.thumbnails", tree);
                    for (int t = 0; t < 20; ++t)
                        makeFile(folder + "/.thumbnails/thumb-" + std::to_string(t) + ".jpg", tree);
                    makeFile(folder + "/.thumbnails/" + hideout, tree);
                    makeFile(folder + "/." + hideout, tree);
                } else if (leaf % 50 == 11) {
                    // A package known by its Info.plist alone.
                    makeFolder(folder + "/Assets", tree);
                    makeFolder(folder + "/Assets/Contents", tree);
                    makeFile(folder + "/Assets/Contents/Info.plist", tree);
                }
                if (leaf % 997 == 5) // a second copy of a sought name: the first one met wins
                    makeFile(folder + "/" + tree.sought[leaf % 40 / 4 * 5], tree);
                if (leaf == jobs * kSections * kFoldersPerSection / 3)
                    makeFile(folder + "/" + tree.foundThrice, tree);
            }
        }
    }
    // Chains of folders, each level with a few files; the middle chain's deepest level holds
    // a copy of the one name.
    const std::string chains = root + "/Archive";
    makeFolder(chains, tree);
    for (int c = 0; c < kChains; ++c) {
        std::string folder = chains + "/Chain " + std::to_string(c);
        for (int level = 1; level <= kChainDepth; ++level) {
            makeFolder(folder, tree);
            for (int k = 0; k < kFilesPerChainLevel; ++k)
                makeFile(folder + "/" + pictureName(n++), tree);
            folder += "/level " + std::to_string(level);
        }
        if (c == kChains / 2)
            makeFile(folder.substr(0, folder.rfind('/')) + "/" + tree.foundThrice, tree);
    }
    // A symbolic-link loop, which no search follows.
    if (::symlink("../..", (root + "/Job 1000/Section-0/Links 0/loop").c_str()) != 0)
        throw std::runtime_error("cannot make the link loop");
    // The wide folder, named to come last at the root, holds the third copy.
    const std::string wide = root + "/\u00dcberlauf";
    makeFolder(wide, tree);
    for (std::size_t k = 0; k < kWideFolderFiles; ++k)
        makeFile(wide + "/" + pictureName(n++), tree);
    makeFile(wide + "/" + tree.foundThrice, tree);
    return tree;
}
