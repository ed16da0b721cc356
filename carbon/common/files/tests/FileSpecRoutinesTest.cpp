/*
 * Checks the comparison of specs by whole name and the search for a document's application. The
 * search needs a known default application, so a global test environment installs one for JPEG
 * files before the tests run and keeps its path in gViewer for comparison. Each test builds its
 * own fixture tree.
 */
#include "carbon/common/files/FileSpecRoutines.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <gtest/gtest.h>

#include <array>

namespace carbon {
namespace {

// Installed before GIO is first asked: it reads the application folders once.
QString gViewer;
class ViewerDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        gViewer = testsupport::installDefaultApplication(
            "orvella-files-viewer.desktop", "Files Viewer", { "image/jpeg" });
    }
};
// Initializing this constant registers the environment before main runs. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto* const kViewerDesktop = ::testing::AddGlobalTestEnvironment(new ViewerDesktop);

FSSpec specOf(const QString& path)
{
    FSSpec spec;
    // fnfErr is accepted as well, because the last check below needs the spec of a file that
    // doesn't exist.
    const OSErr made = FSSpecForPath(path, &spec);
    EXPECT_TRUE(made == noErr || made == fnfErr) << path.toStdString();
    return spec;
}

TEST(FileSpecRoutines, FilesAreTheSameOnlyByTheirWholeName)
{
    testsupport::FixtureTree tree;
    const QString stem(63, 'p');
    const QString a = tree.add("pictures/" + stem + "-a.tif");
    const QString b = tree.add("pictures/" + stem + "-b.tif");
    const QString upper = tree.add("pictures/Logo.tif");
    const QString lower = tree.add("pictures/logo.tif");
    const QString elsewhere = tree.add("other/logo.tif");
    // The same 63 stored bytes, as a File Manager that cuts names would store them.
    FSSpec cutA = specOf(a);
    FSSpec cutB = specOf(b);
    // Volume, folder and name field are now equal in both specs, so only the whole name can tell
    // them apart.
    SetPascalBytes(cutA.name, stem.toStdString(), 63);
    SetPascalBytes(cutB.name, stem.toStdString(), 63);

    std::array<unsigned char, kStoredFSSpecSize> stored;
    StoreFSSpec(specOf(lower), stored);
    const struct {
        FSSpec first;
        FSSpec second;
        bool same;
    } cases[] = {
        { specOf(a), specOf(a), true }, { cutA, cutB, false },
        { specOf(upper), specOf(lower), false }, { specOf(lower), specOf(elsewhere), false },
        { specOf(lower), LoadFSSpec(stored), true }, // a short name is stored whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilesAreTheSame(c.first, c.second), c.same)
            << c.first.itemName().toStdString() << " / " << c.second.itemName().toStdString();
}

TEST(FileSpecRoutines, FindApplicationFromDocument)
{
    testsupport::FixtureTree tree;
    const FSSpec photo = specOf(tree.add("photo.jpg", fixtures::JPEGWithSegments({})));
    FSSpec application;
    // Starting from 1 shows that the 0 expected below was really written.
    OSType creator = 1;
    ASSERT_EQ(FindApplicationFromDocument(photo, &application, &creator), noErr);
    EXPECT_EQ(PathOfFSSpec(application), gViewer);
    EXPECT_EQ(creator, 0u);
    LocalString name;
    GetFileNameFromFileFSSpec(application, name);
    EXPECT_EQ(name.toQString(), "Files Viewer");

    // Neither the content type nor the extension leads to an application here, so both lookups
    // come back empty.
    EXPECT_EQ(FindApplicationFromDocument(
                  specOf(tree.add("notes.orvella", "\x01\x02orvella")), &application, &creator),
        kLSApplicationNotFoundErr);
    // The path was never added to the tree, so reading the Finder information fails before any
    // application is looked for.
    EXPECT_EQ(
        FindApplicationFromDocument(specOf(tree.path("gone.jpg")), &application, &creator), fnfErr);
}

} // namespace
} // namespace carbon
