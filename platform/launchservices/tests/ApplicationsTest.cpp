/*
 * Checks how applications are recognised, described, found by bundle identifier and started with
 * files, against a desktop made of generated entries and bundles. The desktop is shared by the
 * whole program, while bundles and files special to one test go into a tree of the fixture's own.
 * Starts are observed through recorder scripts that write down their arguments, so a test starts
 * something, waits for the records and compares them. The records are emptied before each test,
 * because a leftover start would be counted as a new one.
 */
#include "platform/launchservices/Applications.h"

#include "platform/launchservices/tests/DesktopFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using launchservices::Application;
using launchservices::ApplicationKind;

// Lets GoogleTest print colours in failure messages. An invalid colour has the same name as black,
// "#000000", hence the extra mark.
void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString() << (colour.isValid() ? "" : " (invalid)");
}

namespace {

// The two colours differ clearly, so the centre pixel of an icon tells which source it was loaded
// from.
const QColor kBundleIconColour(20, 60, 220);
const QColor kFileIconColour(30, 170, 60);

// An ".icns" file holding one 128 by 128 PNG image.
QByteArray icnsOfColour(const QColor& colour)
{
    const QByteArray png = lstest::pngOfColour(colour, 128);
    // Writes the lowest 32 bits, highest byte first: 308 becomes the bytes 00 00 01 34.
    const auto bigEndian = [](qsizetype n) {
        const char bytes[] = { char(n >> 24), char(n >> 16), char(n >> 8), char(n) };
        return QByteArray(bytes, 4);
    };
    // Both lengths count their own 8-byte header of tag and length. A PNG of 300 bytes gives an
    // element length of 308 and a file length of 316.
    const QByteArray element = "ic07" + bigEndian(8 + png.size()) + png;
    return "icns" + bigEndian(8 + element.size()) + element;
}

class Applications : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared desktop outlives the single test, so starts recorded by earlier tests are
        // dropped here.
        for (const testsupport::LaunchRecords* records :
            { &desktop.uriLaunches, &desktop.pathLaunches, &desktop.bundleLaunches })
            records->clear();
    }

    // "<name>.app" in the tree with an executable and these Info.plist keys.
    QString addBundle(const QString& name, std::vector<std::pair<QString, QString>> keys)
    {
        // The keys are taken by value, so the executable's name can be appended without touching
        // the caller's list. The program must bear the same name as the bundle for the plist to
        // point to it.
        keys.emplace_back("CFBundleExecutable", name);
        tree.add(name + ".app/Contents/Info.plist", testsupport::infoPlist(keys));
        testsupport::makeExecutable(tree.add(name + ".app/Contents/MacOS/" + name, "#!/bin/sh\n"));
        return tree.path(name + ".app");
    }

    const lstest::Desktop& desktop = lstest::desktop();
    testsupport::FixtureTree tree;
};

// Pairs a working entry and a working bundle with variants that each lack one thing needed for a
// start.
TEST_F(Applications, OnlyWhatCanStillBeStartedIsAnApplication)
{
    const QString bundle = addBundle("Editor", { { "CFBundleIdentifier", "com.example.Editor" } });
    const QString entry = tree.add(
        "entries/editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=true %f\n");
    const QString deletedEntry = tree.add("entries/deleted.desktop",
        "[Desktop Entry]\nType=Application\nName=Deleted\nExec=true %f\n");
    // The entry was complete when written, so its absence is the one reason for refusing it.
    QFile::remove(deletedEntry);
    // The bundle is built whole and then loses its plist; its runnable program stays in place.
    const QString noPlist = addBundle("NoPlist", {});
    QFile::remove(noPlist + "/Contents/Info.plist");
    // The plist names a program that is not written, unlike the next bundle, whose program exists
    // but lacks the right to run.
    tree.add("NoExecutable.app/Contents/Info.plist",
        testsupport::infoPlist({ { "CFBundleExecutable", "NoExecutable" } }));
    const QString notRunnable = addBundle("NotRunnable", {});
    // Leaves the owner's read permission alone, which takes away the execute permission set by
    // addBundle.
    QFile::setPermissions(notRunnable + "/Contents/MacOS/NotRunnable", QFile::ReadOwner);
    // An application that was replaced by a file of the same name.
    const QString replaced = tree.add("Replaced.app", "not a folder");

    const struct {
        const char* what;
        QString path;
        std::optional<ApplicationKind> kind;
    } cases[] = {
        { "desktop entry", entry, ApplicationKind::DesktopEntry },
        { "bundle", bundle, ApplicationKind::Bundle },
        { "deleted desktop entry", deletedEntry, std::nullopt },
        { "hidden desktop entry", desktop.hiddenEntry, std::nullopt },
        { "link entry",
            tree.add("entries/link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=file:///\n"),
            std::nullopt },
        { "entry whose program is gone",
            tree.add("entries/gone.desktop",
                "[Desktop Entry]\nType=Application\nName=G\nExec=" + tree.path("bin/gone").toUtf8()
                    + " %f\n"),
            std::nullopt },
        { "entry that is no desktop file", tree.add("entries/notes.desktop", "just text"),
            std::nullopt },
        { "bundle without Info.plist", noPlist, std::nullopt },
        { "bundle without executable", tree.path("NoExecutable.app"), std::nullopt },
        { "bundle whose executable cannot run", notRunnable, std::nullopt },
        { "bundle replaced by a file", replaced, std::nullopt },
        { "plain folder", tree.addFolder("Pictures"), std::nullopt },
        { "plain file", tree.add("Pictures/photo.jpg", "\xFF\xD8\xFF\xE0"), std::nullopt },
        { "nothing", QString(), std::nullopt },
    };
    for (const auto& c : cases) {
        const std::optional<Application> application = Application::atPath(c.path);
        // Stops the test on a mismatch, since the checks below dereference both optionals.
        ASSERT_EQ(application.has_value(), c.kind.has_value()) << c.what;
        if (application) {
            EXPECT_EQ(application->kind(), *c.kind) << c.what;
            EXPECT_EQ(application->path(), c.path) << c.what;
        }
    }
}

// Two files are opened one after the other with each application, and each start must carry
// exactly one argument: a URI or a plain path, depending on what the application takes.
TEST_F(Applications, OpeningStartsTheApplicationOncePerFileWithItsURIOrPath)
{
    // The first name is full of characters with a meaning to shells, URIs or desktop entries, in a
    // folder with a space. The second begins with a dash, as an option would. Both must arrive
    // unchanged as one argument.
    const QStringList files { tree.add(
                                  "Job Folder/a b#%?;$(touch x)'\"\\*.jpg", "\xFF\xD8\xFF\xE0"),
        tree.add("-n.tif", "II*\0") };
    // Space, #, %, ?, ;, double quote and backslash are percent-encoded, as in "a b#" to
    // "a%20b%23", while $, parentheses, apostrophe and * stay as they are.
    const QStringList uris { QStringLiteral("file://") + tree.path()
            + "/Job%20Folder/a%20b%23%25%3F%3B$(touch%20x)'%22%5C*.jpg",
        QStringLiteral("file://") + tree.path() + "/-n.tif" };
    const struct {
        const char* what;
        QString application;
        // A reference to the desktop's own records, so the wait below sees what the started
        // recorders write.
        const testsupport::LaunchRecords& records;
        QStringList expected; // one start per file, with this argument
    } cases[] = {
        { "entry taking URIs", desktop.uriViewer, desktop.uriLaunches, uris },
        { "entry taking paths", desktop.pathViewer, desktop.pathLaunches, files },
        { "bundle", desktop.recordingBundle, desktop.bundleLaunches, files },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : files) {
            QString error;
            EXPECT_TRUE(launchservices::openFileWithApplication(file, c.application, &error))
                << error.toStdString();
        }
        // The starts run as separate processes and may record in either order, so both lists are
        // sorted before they are compared.
        std::vector<QStringList> launches = c.records.waitForLaunches(files.size());
        std::sort(launches.begin(), launches.end());
        std::vector<QStringList> expected;
        for (const QString& argument : c.expected)
            expected.push_back({ argument });
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(launches, expected);
    }
    // A shell expanding the first file name would have run "touch x" and left this file in the
    // working directory.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/x"));
}

// Every refused call must return false with an error text. The cases vary either the application,
// with a picture that exists, or the file, with an application that works.
TEST_F(Applications, NothingStartsForAGoneApplicationOrFile)
{
    // The recording bundle's executable, in a bundle that has lost its Info.plist.
    tree.add("Broken.app/Contents/MacOS/Recorder",
        "#!/bin/sh\nexec " + desktop.recorder.toUtf8() + ' '
            + desktop.bundleLaunches.folder().toUtf8() + " \"$@\"\n");
    // The script is made runnable and would record a start, so the missing plist is what has to
    // stop it.
    testsupport::makeExecutable(tree.path("Broken.app/Contents/MacOS/Recorder"));
    const QString picture = tree.add("picture.jpg", "\xFF\xD8\xFF\xE0");

    const struct {
        const char* what;
        QString file;
        QString application;
    } cases[] = {
        { "bundle without Info.plist", picture, tree.path("Broken.app") },
        { "hidden desktop entry", picture, desktop.hiddenEntry },
        { "plain folder", picture, tree.addFolder("Folder.app") },
        { "plain file", picture, picture },
        { "file that is gone", tree.path("gone.jpg"), desktop.recordingBundle },
        { "relative file", "picture.jpg", desktop.recordingBundle },
    };
    // The error string is new in each round, so a text from an earlier case cannot satisfy the
    // check.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(launchservices::openFileWithApplication(c.file, c.application, &error))
            << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    QString error;
    EXPECT_FALSE(launchservices::openFileWithDefaultApplication(tree.path("gone.jpg"), &error));
    // These bytes and this suffix belong to no type with a default application in the desktop.
    EXPECT_FALSE(launchservices::openFileWithDefaultApplication(
        tree.add("data.orvella", "\x01\x02\x03\x04orvella"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Anything started would have recorded by the time a real start has.
    ASSERT_TRUE(launchservices::openFileWithApplication(picture, desktop.recordingBundle));
    // Expects the one start just made. A start from the refused cases would show up as a further
    // or different record.
    EXPECT_EQ(desktop.bundleLaunches.waitForLaunches(1),
        std::vector<QStringList>({ QStringList { picture } }));
}

// The desktop's mimeapps.list gives image/jpeg to the URI viewer, so the start must appear in that
// viewer's records, with the space in the name encoded as %20.
TEST_F(Applications, DefaultApplicationOpensTheFileByItsType)
{
    const QString picture = tree.add("Scans/photo 1.jpg", "\xFF\xD8\xFF\xE0");
    QString error;
    ASSERT_TRUE(launchservices::openFileWithDefaultApplication(picture, &error))
        << error.toStdString();
    EXPECT_EQ(desktop.uriLaunches.waitForLaunches(1),
        std::vector<QStringList>(
            { QStringList { QStringLiteral("file://") + tree.path() + "/Scans/photo%201.jpg" } }));
}

// Covers the places a name, an identifier and an icon can come from: the plist, the keys of a
// desktop entry, its file name, and the bundle it runs.
TEST_F(Applications, NamesIconsAndBundleIdentifiers)
{
    tree.add("Painter.app/Contents/Resources/AppIcon.icns", icnsOfColour(kBundleIconColour));
    // CFBundleIconFile is given without its extension here and must still find AppIcon.icns; the
    // Drawer bundle below names its PNG in full.
    const QString painter = addBundle("Painter",
        { { "CFBundleName", "Painter Pro" }, { "CFBundleIdentifier", "com.example.Painter" },
            { "CFBundleIconFile", "AppIcon" } });
    tree.add(
        "Drawer.app/Contents/Resources/drawer.png", lstest::pngOfColour(kBundleIconColour, 64));
    // Without CFBundleName the display name is expected to be that of the bundle folder, and
    // without CFBundleIdentifier the identifier is empty.
    const QString drawer = addBundle("Drawer", { { "CFBundleIconFile", "drawer.png" } });
    const QString iconFile = tree.add("icons/viewer.png", lstest::pngOfColour(kFileIconColour, 48));
    // The icon is an absolute path instead of a theme name. The German name is there to show that
    // the plain Name is the one returned.
    const QString fileIconEntry = tree.add("entries/org.example.Files.desktop",
        "[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nExec=true %f\nIcon="
            + iconFile.toUtf8() + "\n");

    // "org.example.Files" comes from the entry's file name, "com.apple.Preview" from
    // X-BundleIdentifier and "com.example.Seeded" from the bundle the entry runs. "orvella3.11"
    // has a dot too but must not pass for an identifier.
    const struct {
        QString path;
        QString name;
        QString identifier;
        QColor iconColour; // invalid: any icon
    } cases[] = {
        { painter, "Painter Pro", "com.example.Painter", kBundleIconColour },
        { drawer, "Drawer", "", kBundleIconColour },
        { desktop.viewer, "Orvella Viewer", "", lstest::Desktop::themeIconColour },
        { fileIconEntry, "Files", "org.example.Files", kFileIconColour },
        { desktop.uriViewer, "URI Viewer", "com.apple.Preview", {} },
        { desktop.applications + "orvella-seeded.desktop", "Seeded", "com.example.Seeded", {} },
        { desktop.reverseDnsEntry, "Example Viewer", "org.example.Viewer", {} },
        { desktop.dottedEntry, "Dotted", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<Application> application = Application::atPath(c.path);
        ASSERT_TRUE(application);
        EXPECT_EQ(application->displayName(), c.name);
        EXPECT_EQ(application->bundleIdentifier(), c.identifier);
        // Entries without an icon of their own may show any icon, so the colour is compared just
        // where one is given.
        if (c.iconColour.isValid()) {
            EXPECT_EQ(lstest::centreColour(application->icon()), c.iconColour);
        }
    }
}

// Checks which folders are searched, the order of the matches, and that bundles which cannot be
// started are left out.
TEST_F(Applications, InstalledApplicationsByBundleIdentifier)
{
    // Bundles in the user's application folder, one in a vendor's folder, come first.
    const QString home = QDir::homePath() + "/Applications/";
    // Writes a complete, runnable bundle and returns its path. completeBaseName drops the last
    // suffix alone, so "Adobe Photoshop 2024.app" gives the executable "Adobe Photoshop 2024".
    const auto install = [&](const QString& relativePath, const QString& identifier) {
        const QString name = QFileInfo(relativePath).completeBaseName();
        testsupport::writeFile(home + relativePath + "/Contents/Info.plist",
            testsupport::infoPlist(
                { { "CFBundleIdentifier", identifier }, { "CFBundleExecutable", name } }));
        const QString executable = home + relativePath + "/Contents/MacOS/" + name;
        testsupport::writeFile(executable, "#!/bin/sh\n");
        testsupport::makeExecutable(executable);
        return home + relativePath;
    };
    // Shares its identifier with the URI viewer's entry, so a lookup has two matches and their
    // order can be checked.
    const QString preview = install("Preview.app", "com.apple.Preview");
    const QString photoshop
        = install("Adobe Photoshop 2024/Adobe Photoshop 2024.app", "com.adobe.Photoshop");
    // A bundle inside another bundle and one two folders down must both stay unfound, though each
    // is complete.
    install("Preview.app/Contents/Helpers/Inner.app", "com.example.Inner");
    install("Deep/Deeper/Deep.app", "com.example.Deep");
    // The plist names no executable, so the bundle cannot be started and must not be listed.
    testsupport::writeFile(home + "Broken.app/Contents/Info.plist",
        testsupport::infoPlist({ { "CFBundleIdentifier", "com.example.Broken" } }));

    // Identifiers match regardless of case, and an empty one matches nothing, even though some
    // installed entries have no identifier.
    const struct {
        const char* identifier;
        QStringList expected;
    } cases[] = {
        { "com.apple.Preview", { preview, desktop.uriViewer } },
        { "COM.APPLE.PREVIEW", { preview, desktop.uriViewer } },
        { "com.apple.Photos", {} },
        { "com.adobe.Photoshop", { photoshop } }, // the hidden entry saying so is left out
        { "com.example.Seeded", { desktop.seededBundle } }, // through the entry that runs it
        { "org.example.Viewer", { desktop.reverseDnsEntry } },
        { "com.example.Inner", {} },
        { "com.example.Deep", {} },
        { "com.example.Broken", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LSCopyApplicationURLsForBundleIdentifier(c.identifier), c.expected)
            << c.identifier;
}

} // namespace
