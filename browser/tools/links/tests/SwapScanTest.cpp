// Swap's scan of a folder: which files are listed and which picture each one pairs with.
#include "browser/core/RunCancel.h"
#include "browser/tools/links/SwapPictures.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

picinfo picture(qint64 id, const QString& path)
{
    picinfo record;
    record.pictureID = id;
    record.posixPath = path;
    record.hasDiskFile = 1;
    return record;
}

// The scope: pictures whose files lie elsewhere.
const std::vector<picinfo> kScope {
    picture(1, "/pictures/a.tif"), picture(2, "/pictures/b.tif"), // the folder has B.tif
    picture(3, "/pictures/c.tif"), // the folder has a folder c.tif
    picture(4, "/pictures/d.tif"), // the folder has d.psd
    picture(5, "/pictures/f.tif"), // in a subfolder
    picture(6, "/pictures/g.tif"), // inside a package
    picture(7, "/pictures/.e.tif"), // hidden in the folder
    picture(8, "/pictures/l.tif"), // a link to a folder of that name
    picture(9, "/pictures/m.tif"), // a link to a file of that name
    picture(10, "/other/a.tif"), // a second picture of a's name: the first pairs
};

struct ScanCase {
    const char* what;
    SwapOptions options;
    QStringList listed; // relative paths, in walk order
    std::vector<qint64> ids;
    qint64 files;
    qint64 matches;
};
void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.what;
}

class SwapScan : public ::testing::TestWithParam<ScanCase> { };

TEST_P(SwapScan, ListsTheFilesOfTheFolderWithThePictureOfTheirName)
{
    testsupport::FixtureTree tree { { "folder/a.tif", "a" }, { "folder/B.tif", "b" },
        { "folder/c.tif/inside.txt", "c" }, { "folder/d.psd", "d" }, { "folder/h.txt", "h" },
        { "folder/sub/f.tif", "f" }, { "folder/Pkg.app/g.tif", "g" }, { "folder/.e.tif", "e" },
        { "elsewhere/l.tif/x", "l" }, { "elsewhere/m.tif", "m" } };
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path("elsewhere/l.tif")).constData(),
                  QFile::encodeName(tree.path("folder/l.tif")).constData()),
        0);
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path("elsewhere/m.tif")).constData(),
                  QFile::encodeName(tree.path("folder/m.tif")).constData()),
        0);
    const SwapNameIndex names(kScope, GetParam().options.ignoreFileExtensions);
    RunCancel cancel;
    std::vector<RelinkResultEntry> told;
    const ::SwapScan scan = TraverseFolder(tree.path("folder"), names, GetParam().options, cancel,
        [&](const RelinkResultEntry& entry) { told.push_back(entry); });

    QStringList listed;
    std::vector<qint64> ids;
    for (const RelinkResultEntry& entry : scan.entries) {
        listed << QDir(tree.path("folder")).relativeFilePath(entry.filePath);
        ids.push_back(entry.pictureID);
        EXPECT_EQ(entry.matchFound, entry.pictureID != -1);
    }
    EXPECT_EQ(listed, GetParam().listed);
    EXPECT_EQ(ids, GetParam().ids);
    EXPECT_EQ(scan.files, GetParam().files);
    EXPECT_EQ(scan.matches, GetParam().matches);
    EXPECT_EQ(told, scan.entries);
    EXPECT_FALSE(scan.cancelled);
}

INSTANTIATE_TEST_SUITE_P(Options, SwapScan,
    ::testing::Values(ScanCase { "exact_names", {}, { "a.tif", "m.tif" }, { 1, 9 }, 5, 2 },
        ScanCase { "extensions_ignored", { .ignoreFileExtensions = true },
            { "a.tif", "d.psd", "m.tif" }, { 1, 4, 9 }, 5, 3 },
        ScanCase { "subfolders", { .includeSubfolders = true }, { "a.tif", "m.tif", "sub/f.tif" },
            { 1, 9, 5 }, 7, 3 },
        ScanCase { "all_files_shown", { .showAllFiles = true },
            { "B.tif", "a.tif", "d.psd", "h.txt", "m.tif" }, { -1, 1, -1, -1, 9 }, 5, 2 }),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.what; });

TEST(SwapNames, TheFirstPictureOfANamePairsAndExtensionsGoOnlyWhenIgnored)
{
    const SwapNameIndex exact(kScope, false);
    EXPECT_EQ(exact.pictureIDWithName("a.tif"), 1);
    EXPECT_EQ(exact.pictureIDWithName("A.tif"), -1);
    EXPECT_EQ(exact.pictureIDWithName("a.psd"), -1);
    EXPECT_EQ(exact.pictureIDWithName({}), -1);
    const SwapNameIndex ignoring(kScope, true);
    EXPECT_EQ(ignoring.pictureIDWithName("a.psd"), 1);
    EXPECT_EQ(ignoring.pictureIDWithName("a"), 1);
    EXPECT_EQ(ignoring.pictureIDWithName("A.psd"), -1);
    EXPECT_EQ(ignoring.pictureIDWithName("a.tar.gz"), -1);
}

} // namespace
