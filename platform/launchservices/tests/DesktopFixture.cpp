/*
 * Builds the desktop the tests run against: bundles, desktop entries, default applications and an
 * icon theme, written to a fixture tree and to the standard data and configuration folders.
 * install fills one Desktop object, which desktop() hands out to all the tests. Programs that
 * tests start are recorder commands, each writing to a folder of its own, so the recorder and the
 * record folders must exist before the entries and bundles that name them. Two helpers make images
 * of one colour and read that colour back from an icon.
 */
#include "platform/launchservices/tests/DesktopFixture.h"

#include "tests/support/ProgramWide.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>

// Shows strings as readable text in GoogleTest's failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace lstest {

using namespace testsupport;

const QColor Desktop::themeIconColour(200, 30, 40);

namespace {

// "Apps/<name>.app" whose executable is the script; returns the bundle path.
QString addBundle(testsupport::FixtureTree& tree, const QString& name, const QString& identifier,
    const QString& version, const QByteArray& script)
{
    // The bundle, its executable and CFBundleName share one name. Spaces in it are allowed, as in
    // "Paint Shop".
    const QString contents = QStringLiteral("Apps/") + name + QStringLiteral(".app/Contents/");
    std::vector<std::pair<QString, QString>> keys { { "CFBundleName", name },
        { "CFBundleExecutable", name } };
    // Empty values leave the key out altogether, so tests can have bundles without an identifier
    // or a version.
    if (!identifier.isEmpty())
        keys.emplace_back("CFBundleIdentifier", identifier);
    if (!version.isEmpty())
        keys.emplace_back("CFBundleShortVersionString", version);
    tree.add(contents + QStringLiteral("Info.plist"), infoPlist(keys));
    makeExecutable(tree.add(contents + QStringLiteral("MacOS/") + name, script));
    return tree.path(QStringLiteral("Apps/") + name + QStringLiteral(".app"));
}

// Reads d.recorder, so it may be called just after install has set that.
QByteArray recordInto(const Desktop& d, const LaunchRecords& records)
{
    return recorderCommand(d.recorder, records);
}

void install(Desktop& d)
{
    testsupport::FixtureTree& tree = d.tree;
    // Comes first, because the commands built below contain the recorder's path.
    d.recorder = addRecorder(tree);
    // Separate folders tell the tests which application was started, not merely that one was.
    d.uriLaunches = LaunchRecords(tree.addFolder("records/uris"));
    d.pathLaunches = LaunchRecords(tree.addFolder("records/paths"));
    d.folderLaunches = LaunchRecords(tree.addFolder("records/folders"));
    d.bundleLaunches = LaunchRecords(tree.addFolder("records/bundle"));
    d.webLaunches = LaunchRecords(tree.addFolder("records/web"));

    d.paintShop = addBundle(tree, "Paint Shop", {}, "4.1", "#!/bin/sh\n");
    d.sketch = addBundle(tree, "Sketch", {}, {}, "#!/bin/sh\n");
    // exec replaces the shell with the recorder, and the quoted "$@" passes the arguments on
    // unsplit, even with spaces in them.
    d.recordingBundle = addBundle(tree, "Recorder", "com.example.Recorder", "1.0",
        "#!/bin/sh\nexec " + recordInto(d, d.bundleLaunches) + " \"$@\"\n");
    d.seededBundle = addBundle(tree, "Seeded", "com.example.Seeded", "1.0", "#!/bin/sh\n");

    d.applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/");
    // Returns the full path of the entry, by which the tests name the application.
    const auto entry = [&](const char* fileName, const QByteArray& contents) {
        const QString path = d.applications + QString::fromUtf8(fileName);
        writeFile(path, contents);
        return path;
    };
    d.viewer = entry("orvella-viewer.desktop",
        desktopEntry("Orvella Viewer", "true %f",
            "Icon=orvella-viewer\nMimeType=image/png;\nX-AppVersion=2.5\n"));
    // The path is in quotes because "Paint Shop" has a space, at which the Exec line would
    // otherwise be split.
    entry("orvella-paint.desktop",
        desktopEntry("Paint Shop", "\"" + d.paintShop.toUtf8() + "/Contents/MacOS/Paint Shop\" %f",
            "MimeType=image/tiff;\n"));
    entry("orvella-sketch.desktop",
        desktopEntry(
            "Sketch", d.sketch.toUtf8() + "/Contents/MacOS/Sketch %f", "MimeType=image/gif;\n"));
    // %U asks for URIs. X-GIO-NoFuse is needed as well, since GIO would otherwise pass local paths
    // in their place. The bundle identifier is one that a test also gives to an installed bundle.
    d.uriViewer = entry("orvella-uris.desktop",
        desktopEntry("URI Viewer", recordInto(d, d.uriLaunches) + " %U",
            "MimeType=image/jpeg;\nX-BundleIdentifier=com.apple.Preview\nX-GIO-NoFuse=true\n"));
    // Claims no MIME type, so it is started when a test names it, not as a default.
    d.pathViewer = entry("orvella-paths.desktop",
        desktopEntry("Path Viewer", recordInto(d, d.pathLaunches) + " %f"));
    d.folderOpener = entry("orvella-folders.desktop",
        desktopEntry("Folder Opener", recordInto(d, d.folderLaunches) + " %U",
            "MimeType=inode/directory;\nX-GIO-NoFuse=true\n"));
    // Has no identifier key of its own; the identifier is to be found through the bundle whose
    // executable it runs.
    entry("orvella-seeded.desktop",
        desktopEntry("Seeded", d.seededBundle.toUtf8() + "/Contents/MacOS/Seeded %f"));
    // The file name is in reverse-DNS form and serves as the identifier, as there is no key for
    // it.
    d.reverseDnsEntry
        = entry("org.example.Viewer.desktop", desktopEntry("Example Viewer", "true %f"));
    // Hidden=true counts as deleted, so neither its path nor its identifier may lead to an
    // application.
    d.hiddenEntry = entry("orvella-hidden.desktop",
        desktopEntry("Hidden", "true %f", "Hidden=true\nX-BundleIdentifier=com.adobe.Photoshop\n"));
    // The dot belongs to a version number, so this file name must not be read as an identifier.
    d.dottedEntry = entry("orvella3.11.desktop", desktopEntry("Dotted", "true %f"));
    d.webBrowser = entry("orvella-web.desktop",
        desktopEntry("Web Browser", recordInto(d, d.webLaunches) + " %u",
            "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;\nX-GIO-NoFuse=true\n"));

    // Fixes the default for each type by name, so the outcome does not depend on the order in
    // which entries are found. Types missing from the list, such as that of the unknown bytes,
    // have no default here.
    writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/mimeapps.list"),
        "[Default Applications]\nimage/png=orvella-viewer.desktop\n"
        "image/tiff=orvella-paint.desktop\nimage/gif=orvella-sketch.desktop\n"
        "image/jpeg=orvella-uris.desktop\ninode/directory=orvella-folders.desktop\n"
        "x-scheme-handler/https=orvella-web.desktop\nx-scheme-handler/"
        "mailto=orvella-web.desktop\n");

    const QString theme = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/hicolor/");
    // Icons are looked up in the folders that the index lists, so the PNG below would not be found
    // without it. Its fixed size of 32 is the size centreColour asks for.
    writeFile(theme + QStringLiteral("index.theme"),
        "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
        "[32x32/apps]\nSize=32\nType=Fixed\n");
    writeFile(theme + QStringLiteral("32x32/apps/orvella-viewer.png"),
        pngOfColour(Desktop::themeIconColour, 32));
    // The offscreen platform names no icon theme and no folders to look in, as a desktop's
    // platform theme does.
    QIcon::setThemeSearchPaths({ QFileInfo(theme).absolutePath() + QStringLiteral("/..") });
    // The name must match the folder written above, which lies directly under the search path.
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

// Hands install over to be run for the whole program, so the tests share one desktop and get it as
// const.
const testsupport::ProgramWide<Desktop> gDesktop(install);

} // namespace

const Desktop& desktop()
{
    return gDesktop.get();
}

QByteArray pngOfColour(const QColor& colour, int size)
{
    // A format without alpha, so the colour read back is opaque and compares equal to the one
    // given.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    // The buffer writes straight into the byte array, which is therefore complete once save
    // returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The centre is away from edges that scaling might blend. An icon that is null or gives no image
// yields an invalid colour, which equals none of the test colours.
QColor centreColour(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    const QImage image = icon.pixmap(32, 32).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace lstest
