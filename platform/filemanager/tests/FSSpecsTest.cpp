/*
 * Checks file specifications, which name an item by volume number, parent folder id and name, and
 * the catalog calls that hand out those ids. Each test builds its own file tree and installs it as
 * the only volume, apart from one that nests a second volume inside. The usual path goes from a
 * file to its spec and back to the path, sometimes through the 70 stored bytes, or from a catalog
 * call's folder id to the folder's contents. Later tests change or lock folders between calls to
 * see what the ids still lead to.
 */
#include "platform/filemanager/FSSpecs.h"

#include "platform/carbon/MacRoman.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace {

// The number that the first entry of the installed volume table gets.
constexpr SInt16 kVolume = -100;

class FSSpecsTest : public testing::Test {
protected:
    // The entry with a trailing slash makes an empty folder, which the deletion test relies on.
    testsupport::FixtureTree tree { { "Pictures/Logo.tif", "tiff" }, { "Pictures/.hidden", "x" },
        { "Pictures/Sub/", {} }, { "Pictures/Book.app/Contents/Info.plist", "<plist/>" },
        { "Pictures/B.jpg", "jpeg" } };
    // Must be declared after the tree, since members are built in that order and this one asks for
    // the tree's path.
    InstalledVolumeTable volumes { { { tree.path(), "Work" } } };

    // A failure is recorded but does not stop the test: an ASSERT can only be used in a function
    // returning void, and this one returns the spec.
    FSSpec specOf(const QString& relative)
    {
        FSSpec spec;
        EXPECT_EQ(FSSpecForPath(tree.path(relative), &spec), noErr) << relative.toStdString();
        return spec;
    }
};

TEST_F(FSSpecsTest, ASpecNamesItsItemByVolumeFolderIdAndNameAndLeadsBackToIt)
{
    const FSSpec logo = specOf("Pictures/Logo.tif");
    EXPECT_EQ(logo.vRefNum, kVolume);
    EXPECT_EQ(logo.itemName(), "Logo.tif");
    EXPECT_EQ(PathOfFSSpec(logo), tree.path("Pictures/Logo.tif"));

    // Its 70 bytes alone (a record read back) name the same file.
    std::array<unsigned char, kStoredFSSpecSize> bytes;
    // The 70 bytes are 2 for the volume, 4 for the parent id and 64 for the name with its length
    // byte.
    StoreFSSpec(logo, bytes);
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(bytes)), tree.path("Pictures/Logo.tif"));

    // Made from its folder's id and a name, for an item that exists and one that does not.
    FSSpec made;
    EXPECT_EQ(FSMakeFSSpec(kVolume, logo.parID, "B.jpg", &made), noErr);
    EXPECT_EQ(PathOfFSSpec(made), tree.path("Pictures/B.jpg"));
    // fnfErr is not a plain failure here: the spec is filled in all the same, so that a caller can
    // name a file it is about to create.
    EXPECT_EQ(FSMakeFSSpec(kVolume, logo.parID, "New.jpg", &made), fnfErr);
    EXPECT_EQ(PathOfFSSpec(made), tree.path("Pictures/New.jpg"));
    // An empty name is the folder itself; the volume's root has parent 1.
    EXPECT_EQ(FSMakeFSSpec(kVolume, logo.parID, "", &made), noErr);
    EXPECT_EQ(made.itemName(), "Pictures");
    // The root has no parent folder on its volume, so it is named by the reserved parent id and
    // carries the volume's name instead of the folder's.
    const FSSpec root = specOf("");
    EXPECT_EQ(root.parID, fsRtParID);
    EXPECT_EQ(root.itemName(), "Work");
    EXPECT_EQ(PathOfFSSpec(root), tree.path());
}

TEST_F(FSSpecsTest, UnsafeNamesUnknownFoldersAndMovedFoldersNameNothing)
{
    const FSSpec logo = specOf("Pictures/Logo.tif");
    FSSpec made;
    // Names that could lead out of the folder or end early are refused. The length 3 is passed so
    // that the zero byte stays in the string; without it the name would be just "a".
    for (const QString& name :
        { QString("a/b"), QString(".."), QString("."), QString::fromUtf8("a\0b", 3) })
        EXPECT_EQ(FSMakeFSSpec(kVolume, logo.parID, name, &made), bdNamErr);
    EXPECT_EQ(FSMakeFSSpec(-300, logo.parID, "x", &made), nsvErr);
    EXPECT_EQ(FSMakeFSSpec(kVolume, 0x7FFFFFF0, "x", &made), dirNFErr);

    // The spec holds on to the place where its folder was and does not follow it to the new name,
    // so it names nothing after the move.
    ASSERT_TRUE(QDir(tree.path()).rename("Pictures", "Moved"));
    EXPECT_EQ(PathOfFSSpec(logo), std::nullopt);
    FSRef ref;
    EXPECT_EQ(FSpMakeFSRef(&logo, &ref), fnfErr);
}

TEST_F(FSSpecsTest, WholeNamesKeepFilesApartThatTheirStoredNamesCannot)
{
    // The names are 70 characters long and differ only in the 66th, beyond the 63 that a stored
    // name can hold. Plain cutting would make them equal, so the short forms have to differ in
    // another way.
    const QString first = QString(64, u'p') + "-1.jpg";
    const QString second = QString(64, u'p') + "-2.jpg";
    tree.add("Pictures/" + first, "1");
    tree.add("Pictures/" + second, "2");
    const FSSpec a = specOf("Pictures/" + first);
    const FSSpec b = specOf("Pictures/" + second);
    EXPECT_FALSE(a.storedNameIsWhole());
    EXPECT_EQ(PathOfFSSpec(a), tree.path("Pictures/" + first));
    EXPECT_EQ(PathOfFSSpec(b), tree.path("Pictures/" + second));
    EXPECT_NE(PascalBytes(a.name), PascalBytes(b.name));
}

TEST_F(FSSpecsTest, TheCatalogCallFindsItemsByNameAndByIndexInNameOrder)
{
    const FSSpec folder = specOf("Pictures");
    CInfoPBRec pb;
    pb.ioVRefNum = kVolume;
    pb.ioDirID = specOf("Pictures/Logo.tif").parID;
    QStringList names;
    // Indexes start at 1, and the first one past the last item fails, which ends the loop.
    for (SInt16 index = 1;; ++index) {
        pb.ioFDirIndex = index;
        if (PBGetCatInfoSync(&pb) != noErr)
            break;
        names << pb.ioNameOut + (pb.isFolder ? "/" : "")
                + (pb.ioFlFndrFlags & kHasBundle ? " bundle" : "");
    }
    // Hidden items are items too; packages say so.
    EXPECT_EQ(names, QStringList({ ".hidden", "B.jpg", "Book.app/ bundle", "Logo.tif", "Sub/" }));
    // The folder has five items, so 6 is the first index without one.
    pb.ioFDirIndex = 6;
    EXPECT_EQ(PBGetCatInfoSync(&pb), fnfErr);

    // Index 0 switches the call from counting to looking up ioName in the folder.
    pb.ioFDirIndex = 0;
    pb.ioName = "Sub";
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_TRUE(pb.isFolder);
    FSSpec inSub;
    // ioDrDirID is the id of the folder that was found, while ioDirID still names the folder
    // searched. That is why the lookups below can go on with the same block.
    EXPECT_EQ(FSMakeFSSpec(kVolume, pb.ioDrDirID, "x.png", &inSub), fnfErr);
    EXPECT_EQ(PathOfFSSpec(inSub), tree.path("Pictures/Sub/x.png"));
    pb.ioName = "Gone";
    EXPECT_EQ(PBGetCatInfoSync(&pb), fnfErr);
    pb.ioName.clear(); // the folder itself
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(pb.ioNameOut, "Pictures");
    EXPECT_EQ(pb.ioFlParID, folder.parID);
}

TEST_F(FSSpecsTest, AliasesAreSymbolicLinksAndDeletionRemovesFilesAndEmptyFolders)
{
    ASSERT_TRUE(QFile::link(tree.path("Pictures/Logo.tif"), tree.path("Pictures/Logo alias")));
    FInfo info;
    const FSSpec alias = specOf("Pictures/Logo alias");
    ASSERT_EQ(FSpGetFInfo(&alias, &info), noErr);
    EXPECT_EQ(info.fdFlags, kIsAlias);
    EXPECT_EQ(info.fdType, 0u);
    FSSpec resolved = alias;
    // Both answers start as the opposite of what is expected, so a call that leaves them alone
    // would be noticed.
    Boolean isFolder = true;
    Boolean wasAliased = false;
    // The spec is replaced in place by the one of the original; the test works on a copy because
    // it needs the alias again below.
    ASSERT_EQ(ResolveAliasFile(&resolved, &isFolder, &wasAliased), noErr);
    EXPECT_TRUE(wasAliased);
    EXPECT_FALSE(isFolder);
    EXPECT_EQ(PathOfFSSpec(resolved), tree.path("Pictures/Logo.tif"));

    const FSSpec logo = specOf("Pictures/Logo.tif");
    EXPECT_EQ(FSpDelete(&logo), noErr);
    // An alias whose original is gone resolves to nothing.
    FSSpec dangling = alias;
    EXPECT_EQ(ResolveAliasFile(&dangling, &isFolder, &wasAliased), fnfErr);
    EXPECT_FALSE(QFile::exists(tree.path("Pictures/Logo.tif")));
    EXPECT_EQ(FSpDelete(&logo), fnfErr);
    // Pictures still has items in it and is refused as busy, whereas Sub is empty and can go.
    const FSSpec pictures = specOf("Pictures");
    EXPECT_EQ(FSpDelete(&pictures), fBsyErr);
    const FSSpec sub = specOf("Pictures/Sub");
    EXPECT_EQ(FSpDelete(&sub), noErr);
}

// Every item of a tree by index, depth first, as the Carbon-era walks go: each item's name
// (a folder's with "/"), entering the folders that have an id.
QStringList walkByIndex(SInt16 vRefNum, SInt32 dirID, const QString& prefix = {})
{
    QStringList met;
    for (SInt16 index = 1;; ++index) {
        // A fresh block for each index keeps answers of the previous item from leaking into this
        // one.
        CInfoPBRec pb;
        pb.ioVRefNum = vRefNum;
        pb.ioDirID = dirID;
        pb.ioFDirIndex = index;
        // Every error ends the loop, so a folder that cannot be read looks the same as an empty
        // one in this list.
        if (PBGetCatInfoSync(&pb) != noErr)
            break;
        met << prefix + pb.ioNameOut + (pb.isFolder ? "/" : "");
        // An id of 0 marks a folder that is not to be entered, such as the place of another
        // volume.
        if (pb.isFolder && pb.ioDrDirID != 0)
            met << walkByIndex(vRefNum, pb.ioDrDirID, prefix + pb.ioNameOut + "/");
    }
    return met;
}

TEST_F(FSSpecsTest, AWalkByIndexReadsEachFolderOnceAndStaysOnItsVolume)
{
    tree.add("Pictures/Sub/Deeper/a.tif");
    tree.add("Pictures/Sub/b.tif");
    tree.add("Pictures/Sub/Deeper/Deepest/c.tif");
    tree.add("Inner/x.tif");
    // The link leads back to a folder above it, and a walk that followed it would never end. It
    // has to be listed without a slash, as something other than a folder.
    std::filesystem::create_directory_symlink(
        tree.root() / "Pictures", tree.root() / "Pictures" / "Sub" / "Loop");
    // A volume inside this one: met as a folder, not entered.
    const InstalledVolumeTable nested { { { tree.path(), "Work" }, { tree.path("Inner"), "In" } } };
    // Counts the opens without disturbing them: returning 0 lets the call go ahead. Reopening a
    // folder for each index would cost six opens for Pictures alone, one for each of its five
    // items and one for the end, and would soon pass the bound of 9.
    int opens = 0;
    testsupport::FaultInjectingFileCalls counting([&](const testsupport::Call& call) {
        opens += call.kind == testsupport::CallKind::open;
        return 0;
    });
    EXPECT_EQ(walkByIndex(kVolume, fsRtDirID),
        QStringList(
            { "Inner/", "Pictures/", "Pictures/.hidden", "Pictures/B.jpg", "Pictures/Book.app/",
                "Pictures/Book.app/Contents/", "Pictures/Book.app/Contents/Info.plist",
                "Pictures/Logo.tif", "Pictures/Sub/", "Pictures/Sub/Deeper/",
                "Pictures/Sub/Deeper/Deepest/", "Pictures/Sub/Deeper/Deepest/c.tif",
                "Pictures/Sub/Deeper/a.tif", "Pictures/Sub/Loop", "Pictures/Sub/b.tif" }));
    // The root and the six folders below it, each opened once (a package's Info.plist is
    // looked for too).
    EXPECT_LE(opens, 7 + 2);
}

TEST_F(FSSpecsTest, AWalkByIndexSeesEachFolderAsItIsWhenItEntersIt)
{
    tree.add("Pictures/Sub/Deeper/a.tif");
    tree.add("Pictures/Sub/b.tif");
    // With the system's file calls the folders are read ahead on workers: the same walk as
    // one that reads each folder itself.
    const QStringList whole = walkByIndex(kVolume, fsRtDirID);
    {
        // Installing file calls, even ones that change nothing, makes the walk read each folder by
        // itself.
        testsupport::FaultInjectingFileCalls inOrder([](const testsupport::Call&) { return 0; });
        EXPECT_EQ(walkByIndex(kVolume, fsRtDirID), whole);
    }

    // Pictures handed out, its contents and Sub's read ahead meanwhile, then both changed
    // before the walk enters them.
    CInfoPBRec pb;
    pb.ioVRefNum = kVolume;
    pb.ioDirID = fsRtDirID;
    pb.ioFDirIndex = 1;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    ASSERT_EQ(pb.ioNameOut, "Pictures");
    // Gives the workers time to finish reading, so that the changes below come after it. If they
    // are slower the checks still hold, but they test less.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QFile::remove(tree.path("Pictures/B.jpg"));
    tree.add("Pictures/Sub/New.tif");
    // The removed file must be missing and the new one present, so contents read ahead may only be
    // used if the folder has not changed since.
    const QStringList entered = walkByIndex(kVolume, pb.ioDrDirID, "Pictures/");
    EXPECT_FALSE(entered.contains("Pictures/B.jpg"));
    EXPECT_TRUE(entered.contains("Pictures/Sub/New.tif"));
    EXPECT_TRUE(entered.contains("Pictures/Sub/Deeper/a.tif"));
    // Entered again: read again, not waiting for the read it took the first time.
    EXPECT_EQ(walkByIndex(kVolume, pb.ioDrDirID, "Pictures/"), entered);
}

TEST_F(FSSpecsTest, RootsHaveId2AndUnreadableFoldersSayTheyCannotBeRead)
{
    FSSpec logo = specOf("Pictures/Logo.tif");
    CInfoPBRec pb;
    pb.ioVRefNum = kVolume;
    pb.ioDirID = fsRtDirID;
    pb.ioName = "Pictures";
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(pb.ioFlParID, fsRtDirID);
    EXPECT_EQ(pb.ioDrDirID, logo.parID);
    EXPECT_EQ(specOf("Pictures").parID, fsRtDirID);

    tree.add("Locked/x.tif");
    pb.ioName = "Locked";
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    CInfoPBRec inside;
    inside.ioVRefNum = kVolume;
    inside.ioDirID = pb.ioDrDirID;
    inside.ioFDirIndex = 1;
    {
        // The refusal lasts until the end of this block. It must come back as permErr, so that a
        // caller can tell a folder it may not read from one that is not there.
        testsupport::FaultInjectingFileCalls locked(testsupport::FaultInjectingFileCalls::failPath(
            testsupport::CallKind::open, "Locked", EACCES));
        EXPECT_EQ(PBGetCatInfoSync(&inside), permErr);
    }
    // The same request succeeds once the folder can be opened: the earlier failure must not be
    // remembered.
    EXPECT_EQ(PBGetCatInfoSync(&inside), noErr);
    EXPECT_EQ(inside.ioNameOut, "x.tif");
    inside.ioDirID = 0x7FFFFFF0;
    EXPECT_EQ(PBGetCatInfoSync(&inside), dirNFErr);
}

TEST_F(FSSpecsTest, ShortFormsOfLongAndForeignNamesLeadBackToTheirItems)
{
    // One name is too long at 89 characters, the other is short but has letters that MacRoman
    // lacks. Both need a short form, each for its own reason.
    const QString longName = QString(80, u'l') + "-Logo.tif";
    const QString foreign = QString::fromUtf8("ロゴ.tif");
    tree.add("Pictures/" + longName);
    tree.add("Pictures/" + foreign);
    const SInt32 pictures = specOf("Pictures/Logo.tif").parID;
    // ioNameOut gives the whole name and the buffer behind ioNamePtr the short one, so a single
    // walk yields both halves of the map.
    std::map<QString, std::string> stored; // whole name → the name the walk gave
    for (SInt16 index = 1;; ++index) {
        Str63 name;
        CInfoPBRec pb;
        pb.ioVRefNum = kVolume;
        pb.ioDirID = pictures;
        pb.ioFDirIndex = index;
        pb.ioNamePtr = name;
        if (PBGetCatInfoSync(&pb) != noErr)
            break;
        stored[pb.ioNameOut] = std::string(PascalBytes(name));
    }
    EXPECT_EQ(stored["Logo.tif"], "Logo.tif");
    for (const QString& whole : { longName, foreign }) {
        const std::string shortForm = stored[whole];
        // The short form keeps to 31 bytes and keeps the extension, by which a caller may still
        // tell the kind of file.
        EXPECT_LE(shortForm.size(), 31u);
        EXPECT_TRUE(shortForm.ends_with(".tif")) << shortForm;
        // Each call that takes a name finds the item by it.
        FSSpec made;
        ASSERT_EQ(FSMakeFSSpec(kVolume, pictures, QString::fromStdString(shortForm), &made), noErr)
            << shortForm;
        EXPECT_EQ(made.itemName(), whole);
        CInfoPBRec byName;
        byName.ioVRefNum = kVolume;
        byName.ioDirID = pictures;
        // The buffer holds MacRoman bytes, so they are converted from that encoding before they
        // are used as a name.
        byName.ioName = MacRomanToQString(shortForm);
        ASSERT_EQ(PBGetCatInfoSync(&byName), noErr);
        EXPECT_EQ(byName.ioNameOut, whole);
        // A record's 70 bytes know only the short form.
        std::array<unsigned char, kStoredFSSpecSize> bytes;
        StoreFSSpec(made, bytes);
        EXPECT_EQ(PathOfFSSpec(LoadFSSpec(bytes)), tree.path("Pictures/" + whole));
    }
}

} // namespace
