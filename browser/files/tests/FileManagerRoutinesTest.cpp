/*
 * Runs the file-manager routines on small files in a fixture tree and on volume tables that the
 * tests install themselves. Helpers turn a path into an FSRef or FSSpec, or build a Pascal string;
 * the tests pass these to the routines and compare status, result and filled fields, often from a
 * table of cases. The volume table is state outside the tests, so a guard object resets it when a
 * test ends.
 */
#include "browser/files/FileManagerRoutines.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::FixtureTree;

// Reference number of the first volume in an installed table; the next ones count down from it,
// -101, -102 and so on.
constexpr SInt16 kWork = -100;

// The length is given because the bytes contain zeros: without it the array would end at the first
// one, after three bytes.
const QByteArray kTiff("II*\x00\x08\x00\x00\x00", 8);
const QByteArray kPdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");

// Keeps a volume table installed while the object lives. The destructor resets the table and does
// not put back the one it replaced, so a second guard in the same scope ends the first one's table
// for good.
class Volumes {
public:
    explicit Volumes(std::vector<filemanager::Volume> volumes)
    {
        filemanager::setVolumeTable(filemanager::VolumeTable(std::move(volumes)));
    }
    ~Volumes() { filemanager::resetVolumeTable(); }
};

FSRef refOf(const QString& path)
{
    return FSRef { QFile::encodeName(path).toStdString() };
}

FSSpec specOf(const QString& path)
{
    FSSpec spec;
    // EXPECT, because ASSERT returns without a value and this function has to return a spec.
    EXPECT_EQ(FSSpecForPath(path, &spec), noErr) << path.toStdString();
    return spec;
}

// Makes a length byte followed by that many fill characters, so pascal(3, 'd') is four bytes. The
// length must not pass 255; above 127 it may be negative as a char, but bytes() lets it be read as
// unsigned again.
std::string pascal(std::size_t length, char fill)
{
    std::string s(1, char(length));
    s.append(length, fill);
    return s;
}

const unsigned char* bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(FileManagerRoutines, FileIsPictureByItsTypeAndWhenTheTypeCannotBeRead)
{
    FixtureTree tree;
    const struct {
        const char* name;
        QByteArray contents;
        bool picture;
    } cases[] = {
        { "scan.tif", kTiff, true },
        { "doc.pdf", kPdf, true },
        { "art.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n", true },
        { "print.ps", "%!PS-Adobe-3.0\n", true },
        { "layers.psd", QByteArray("8BPS\x00\x01\x00\x00\x00\x00\x00\x00", 12), true },
        { "notes.txt", "plain words\n", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileIsPicture(refOf(tree.add(c.name, c.contents))), c.picture) << c.name;
    EXPECT_FALSE(FileIsPicture(refOf(tree.addFolder("Folder"))));
    EXPECT_TRUE(FileIsPicture(refOf(tree.path("gone.txt")))); // no type to read
}

TEST(FileManagerRoutines, PathsKindsAndFoldersOfSpecs)
{
    FixtureTree tree { { "Work/Pictures/scan.tif", kTiff }, { "Work/Pictures/Sub/", {} } };
    const Volumes volumes { { { tree.path("Work"), "Work" } } };
    // Made while the file exists, since the checks after its removal use the same spec.
    const FSSpec scan = specOf(tree.path("Work/Pictures/scan.tif"));
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(scan), tree.path("Work/Pictures/scan.tif"));
    EXPECT_EQ(CopyFileKindForFSSpec(scan), "TIFF image");
    EXPECT_FALSE(FSpIsFolder(scan));
    EXPECT_TRUE(FSpIsFolder(specOf(tree.path("Work/Pictures/Sub"))));
    // A volume is a folder whatever its name; nothing is asked.
    EXPECT_TRUE(FSpIsFolder(FSSpec { kWork, fsRtParID, {}, QStringLiteral("Any") }));

    // The file gone: no path, an unknown kind, a folder for want of a file.
    ASSERT_TRUE(QFile::remove(tree.path("Work/Pictures/scan.tif")));
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(scan), QString());
    EXPECT_EQ(CopyFileKindForFSSpec(scan), "Unknown");
    EXPECT_TRUE(FSpIsFolder(scan));

    // Its volume unmounted.
    const FSSpec sub = specOf(tree.path("Work/Pictures/Sub"));
    // Replaces the table that held Work, so the spec of Sub has to be made before this line.
    const Volumes elsewhere { { { tree.path("Other"), "Other" } } };
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(sub), QString());
}

TEST(FileManagerRoutines, FindFileInFolderFillsTheSpecForFilesAndFolders)
{
    FixtureTree tree { { "Work/Pictures/scan.tif", kTiff }, { "Work/Pictures/Sub/", {} } };
    const Volumes volumes { { { tree.path("Work"), "Work" } } };
    const SInt32 pictures = specOf(tree.path("Work/Pictures/scan.tif")).parID;
    Str255 name;
    // The status alone does not say whether the spec was filled: a folder gives fnfErr just as a
    // missing name does, yet its spec is written.
    const struct {
        const char* name;
        OSErr status;
        bool filled;
    } cases[] = {
        { "scan.tif", noErr, true },
        { "Sub", fnfErr, true },
        { "gone.tif", fnfErr, false },
    };
    for (const auto& c : cases) {
        QStringToPascal(QString::fromLatin1(c.name), name);
        FSSpec found { 1, 1, {}, QStringLiteral("untouched") };
        EXPECT_EQ(FindFileInFolder(kWork, pictures, name, &found), c.status) << c.name;
        if (c.filled) {
            EXPECT_EQ(found.vRefNum, kWork);
            EXPECT_EQ(found.parID, pictures);
            EXPECT_EQ(found.itemName(), QString::fromLatin1(c.name));
        } else {
            EXPECT_EQ(found.itemName(), "untouched") << c.name;
        }
    }
    QStringToPascal("x", name);
    FSSpec unchanged;
    EXPECT_EQ(FindFileInFolder(kWork, 0x7FFFFFF0, name, &unchanged), dirNFErr);
}

TEST(FileManagerRoutines, VolumeSearchTypesByParametersAndFileSystem)
{
    // The extended attributes count from version 3 on: the same bit gives a folder walk at version
    // 2 and the catalog search at version 3. The last row sets every bit but that one, so no other
    // bit can stand in for it.
    const struct {
        OSErr status;
        SInt16 version;
        SInt32 extended;
        VolumeSearchType type;
    } parms[] = {
        { nsvErr, 4, 0, kCatalogSearch }, // unreadable: as if it offered the catalog search
        { noErr, 2, 1 << bSupportsFSCatalogSearch, kFolderWalk },
        { noErr, 3, 1 << bSupportsFSCatalogSearch, kCatalogSearch },
        { noErr, 4, 0, kFolderWalk },
        { noErr, 4, ~(1 << bSupportsFSCatalogSearch), kFolderWalk },
    };
    for (const auto& p : parms) {
        GetVolParmsInfoBuffer buffer;
        buffer.vMVersion = p.version;
        buffer.vMExtendedAttributes = p.extended;
        EXPECT_EQ(VolumeSearchTypeOf(p.status, buffer), p.type) << p.version << " " << p.status;
    }

    const std::pair<const char*, VolumeSearchType> types[]
        = { { "ext4", kCatalogSearch }, { "btrfs", kCatalogSearch }, { "", kCatalogSearch },
              { "vfat", kFolderWalk }, { "exfat", kFolderWalk }, { "ntfs3", kFolderWalk },
              { "iso9660", kFolderWalk }, { "nfs4", kFolderWalk }, { "cifs", kFolderWalk },
              { "fuse.sshfs", kFolderWalk }, { "fuseblk", kFolderWalk } };
    std::vector<filemanager::Volume> table;
    for (const auto& [type, searchType] : types)
        table.push_back({ QStringLiteral("/mnt/") + type, type, type });
    const Volumes volumes(table);
    // The order of the array gives the reference numbers: index 0, ext4, is -100 and index 10,
    // fuseblk, is -110.
    for (std::size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(GetVolumeSearchType(SInt16(-100 - int(i))), types[i].second) << types[i].first;
    EXPECT_EQ(GetVolumeSearchType(-300), kCatalogSearch);
}

TEST(FileManagerRoutines, PascalCopiesAreBoundedByTheirFields)
{
    // The calls pass no size, so the limit comes from the destination's type: a Str63 keeps 63 of
    // the 70 characters, a Str255 keeps them all.
    const std::string seventy = pascal(70, 'a');
    Str63 field;
    pstrcpy(field, bytes(seventy));
    EXPECT_EQ(PascalBytes(field), std::string(63, 'a'));
    Str255 wide;
    pstrcpy(wide, bytes(seventy));
    EXPECT_EQ(PascalBytes(wide), std::string(70, 'a'));

    // Rows give the old length, the added length and the length expected. Of 250 and 10, five
    // characters are added, because a length byte ends at 255; a full destination takes none.
    const struct {
        std::size_t destination;
        std::size_t source;
        unsigned char length;
    } concatenations[]
        = { { 3, 4, 7 }, { 250, 10, 255 }, { 255, 1, 255 }, { 255, 255, 255 }, { 0, 0, 0 } };
    for (const auto& c : concatenations) {
        pstrcpy(wide, bytes(pascal(c.destination, 'd')));
        EXPECT_EQ(pstrconcat(wide, bytes(pascal(c.source, 's'))), c.length) << c.destination;
        EXPECT_EQ(PascalBytes(wide),
            std::string(c.destination, 'd') + std::string(c.length - c.destination, 's'));
    }
}

} // namespace
