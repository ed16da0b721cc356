/*
 * Runs the moves and copies on real files in a fixture tree and checks the result codes together
 * with what is left at both ends. One folder of the tree is registered as a second volume, so
 * crossing volumes needs no second disk. The volume table is global state, set before each test
 * and reset after it.
 */
#include "carbon/common/files/FileMoves.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace carbon {
namespace {

FSSpec specOf(const QString& path)
{
    FSSpec spec;
    EXPECT_EQ(FSSpecForPath(path, &spec), noErr) << path.toStdString();
    return spec;
}

// A folder as the moves name it: its volume and own directory id, with an empty name.
FSSpec folderOf(const QString& path)
{
    FSSpec inside;
    // A spec for a missing child answers fnfErr but still carries the volume and the parent's id,
    // which is the folder's own id. The folder must therefore hold no item called "probe".
    EXPECT_EQ(FSSpecForPath(path + "/probe", &inside), fnfErr) << path.toStdString();
    FSSpec folder;
    folder.vRefNum = inside.vRefNum;
    folder.parID = inside.parID;
    return folder;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so the tests compare against contents that
    // aren't.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two volumes: the tree, and its "other" folder mounted apart.
class FileMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.addFolder("other/");
        filemanager::setVolumeTable(
            filemanager::VolumeTable({ { tree.path(), "Work" }, { tree.path("other"), "Other" } }));
    }
    void TearDown() override { filemanager::resetVolumeTable(); }

    testsupport::FixtureTree tree;
};

TEST_F(FileMoves, MoveAndCopyIntoAFolderKeepTheWholeNameAndNeverReplace)
{
    // Names sharing their first 63 bytes: a cut name would take the other file.
    const QString stem(63, 'n');
    // The two names first differ at byte 65, after the 63 letters and the hyphen.
    const QString first = tree.add("pictures/" + stem + "-1.tif", "first");
    const QString second = tree.add("pictures/" + stem + "-2.tif", "second");
    const QString taken = tree.add("pictures/taken.tif", "new");
    tree.add("out/taken.tif", "old");
    const FSSpec out = folderOf(tree.path("out"));

    EXPECT_EQ(MoveAFile(specOf(second), out), noErr);
    EXPECT_EQ(contentsOf(tree.path("out/" + stem + "-2.tif")), "second");
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(CopyAFile(specOf(first), out), noErr);
    EXPECT_EQ(contentsOf(tree.path("out/" + stem + "-1.tif")), "first");
    EXPECT_EQ(contentsOf(first), "first");

    // Both operations must refuse a taken name in the same way and leave both files' contents
    // alone.
    for (OSErr (*operation)(const FSSpec&, const FSSpec&) : { MoveAFile, CopyAFile }) {
        EXPECT_EQ(operation(specOf(taken), out), dupFNErr);
        EXPECT_EQ(contentsOf(tree.path("out/taken.tif")), "old");
        EXPECT_EQ(contentsOf(taken), "new");
    }
}

TEST_F(FileMoves, AFileInTheFolderAlreadyAndOtherVolumes)
{
    const QString picture = tree.add("pictures/boats.jpg", "boats");
    const FSSpec pictures = folderOf(tree.path("pictures"));
    const FSSpec other = folderOf(tree.path("other"));

    // Here the name exists in the target because it is the file itself, and the answer is noErr,
    // not dupFNErr.
    EXPECT_EQ(MoveAFile(specOf(picture), pictures), noErr);
    EXPECT_EQ(CopyAFile(specOf(picture), pictures), noErr);
    EXPECT_EQ(contentsOf(picture), "boats");

    EXPECT_EQ(MoveAFile(specOf(picture), other), diffVolErr);
    EXPECT_TRUE(QFile::exists(picture));
    EXPECT_FALSE(QFile::exists(tree.path("other/boats.jpg")));
    // Only the move is bound to one volume; the copy of the same file goes through.
    EXPECT_EQ(CopyAFile(specOf(picture), other), noErr);
    EXPECT_EQ(contentsOf(tree.path("other/boats.jpg")), "boats");
}

TEST_F(FileMoves, AMissingSourceIsNotFound)
{
    const QString gone = tree.add("pictures/gone.tif");
    // The spec is made while the file exists, because specOf expects noErr; the file is removed
    // afterwards.
    const FSSpec spec = specOf(gone);
    QFile::remove(gone);
    const FSSpec out = folderOf(tree.addFolder("out/"));
    EXPECT_EQ(MoveAFile(spec, out), fnfErr);
    EXPECT_EQ(CopyAFile(spec, out), fnfErr);
}

} // namespace
} // namespace carbon
