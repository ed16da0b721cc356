/*
 * Follows one real file from its POSIX path to a file specification and back, as a POSIX path, as
 * a colon-separated Mac path and as a folder's ids plus a name. The same specification variable is
 * refilled for a folder, an absent file and the first file again, so the order of the steps
 * matters.
 */
#include "scriptapp/engine/FileSpecPaths.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/Folders.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace scriptapp {
namespace {

// Specifications made here name their file by its whole name, however long.
TEST(FileSpecPaths, SpecificationsAndPathsBothWays)
{
    testsupport::FixtureTree tree;
    // At 81 characters the name is longer than the 63 bytes a specification's name field holds.
    // Its colon is the Mac path separator, so the Mac path must show it as a slash.
    const QString name = QString(70, 'n') + ": draft.jpg";
    const QString path = tree.add("pictures/" + name, fixtures::JPEGWithSegments({}));

    FSSpec spec;
    Boolean isDirectory = true;
    ASSERT_EQ(FSPathMakeFSSpec(QFile::encodeName(path).constData(), &spec, &isDirectory), noErr);
    EXPECT_FALSE(isDirectory);
    EXPECT_EQ(spec.itemName(), name);
    EXPECT_EQ(CopyPOSIXPath(spec), QFile::encodeName(path).toStdString());
    const std::optional<QString> hfs = CopyMacHFSPath(spec);
    ASSERT_TRUE(hfs);
    EXPECT_TRUE(hfs->endsWith(":pictures:" + QString(70, 'n') + "/ draft.jpg"))
        << hfs->toStdString();

    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    ASSERT_EQ(GetVolumeAndDirID(tree.path("pictures"), &vRefNum, &dirID), noErr);
    Str255 pascalName;
    QStringToPascal(name, pascalName);
    FSSpec inFolder;
    // Folder ids and the whole name must lead back to the same path; a name cut to 63 bytes would
    // not.
    ASSERT_EQ(GetFSSpecFromFolderAndFileName(vRefNum, dirID, pascalName, &inFolder), noErr);
    EXPECT_EQ(PathOfFSSpec(inFolder), path);
    SetPascalBytes(pascalName, "gone.jpg");
    EXPECT_EQ(GetFSSpecFromFolderAndFileName(vRefNum, dirID, pascalName, &inFolder), fnfErr);

    ASSERT_EQ(
        FSPathMakeFSSpec(QFile::encodeName(tree.path("pictures")).constData(), &spec, &isDirectory),
        noErr);
    EXPECT_TRUE(isDirectory);
    const QByteArray gone = QFile::encodeName(tree.path("pictures/gone.jpg"));
    EXPECT_EQ(FSPathMakeFSSpec(gone.constData(), &spec, nullptr), fnfErr);
    // The result is ignored on purpose: the specification is wanted although its file is absent,
    // to see both conversions give no path.
    FSSpecForPath(tree.path("pictures/gone.jpg"), &spec);
    EXPECT_FALSE(CopyPOSIXPath(spec));
    EXPECT_FALSE(CopyMacHFSPath(spec));

    Str255 kind;
    ASSERT_EQ(FSSpecForPath(path, &spec), noErr);
    GetFileKindFromFinder(spec, kind);
    EXPECT_EQ(PascalBytes(kind), "JPEG image");
    EXPECT_TRUE(FileIsValidPicture());
}

} // namespace
} // namespace scriptapp
