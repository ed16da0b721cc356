#include "platform/launchservices/tests/DesktopFixture.h"

#include "tests/support/EventLoop.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace lstest {

const QColor Desktop::themeIconColour(200, 30, 40);

namespace {

// Writes its arguments, each ended by a NUL, to a new file in the folder of its first
// argument; the file appears complete or not at all.
const QByteArray kRecorderScript = "#!/bin/sh\n"
                                   "dir=$1\n"
                                   "shift\n"
                                   "tmp=$(mktemp \"$dir/.start-XXXXXX\") || exit 1\n"
                                   "printf '%s\\0' \"$@\" > \"$tmp\"\n"
                                   "mv \"$tmp\" \"$dir/start-${tmp##*/.start-}\"\n";

QByteArray desktopEntry(
    const QByteArray& name, const QByteArray& exec, const QByteArray& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
}

// "Apps/<name>.app" whose executable is the script; returns the bundle path.
QString addBundle(testsupport::FixtureTree& tree, const QString& name, const QString& identifier,
    const QString& version, const QByteArray& script)
{
    const QString contents = QStringLiteral("Apps/") + name + QStringLiteral(".app/Contents/");
    std::vector<std::pair<QString, QString>> keys { { "CFBundleName", name },
        { "CFBundleExecutable", name } };
    if (!identifier.isEmpty())
        keys.emplace_back("CFBundleIdentifier", identifier);
    if (!version.isEmpty())
        keys.emplace_back("CFBundleShortVersionString", version);
    tree.add(contents + QStringLiteral("Info.plist"), infoPlist(keys));
    makeExecutable(tree.add(contents + QStringLiteral("MacOS/") + name, script));
    return tree.path(QStringLiteral("Apps/") + name + QStringLiteral(".app"));
}

QByteArray recordInto(const Desktop& d, const LaunchRecords& records)
{
    return d.recorder.toUtf8() + ' ' + records.folder().toUtf8();
}

std::unique_ptr<Desktop> gDesktop;

void install(Desktop& d)
{
    testsupport::FixtureTree& tree = d.tree;
    d.recorder = tree.add("bin/record", kRecorderScript);
    makeExecutable(d.recorder);
    d.uriLaunches = LaunchRecords(tree.addFolder("records/uris"));
    d.pathLaunches = LaunchRecords(tree.addFolder("records/paths"));
    d.folderLaunches = LaunchRecords(tree.addFolder("records/folders"));
    d.bundleLaunches = LaunchRecords(tree.addFolder("records/bundle"));

    d.paintShop = addBundle(tree, "Paint Shop", {}, "4.1", "#!/bin/sh\n");
    d.sketch = addBundle(tree, "Sketch", {}, {}, "#!/bin/sh\n");
    d.recordingBundle = addBundle(tree, "Recorder", "com.example.Recorder", "1.0",
        "#!/bin/sh\nexec " + recordInto(d, d.bundleLaunches) + " \"$@\"\n");
    d.seededBundle = addBundle(tree, "Seeded", "com.example.Seeded", "1.0", "#!/bin/sh\n");

    d.applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/");
    const auto entry = [&](const char* fileName, const QByteArray& contents) {
        const QString path = d.applications + QString::fromUtf8(fileName);
        writeFile(path, contents);
        return path;
    };
    d.viewer = entry("orvella-viewer.desktop",
        desktopEntry("Orvella Viewer", "true %f",
            "Icon=orvella-viewer\nMimeType=image/png;\nX-AppVersion=2.5\n"));
    entry("orvella-paint.desktop",
        desktopEntry("Paint Shop", "\"" + d.paintShop.toUtf8() + "/Contents/MacOS/Paint Shop\" %f",
            "MimeType=image/tiff;\n"));
    entry("orvella-sketch.desktop",
        desktopEntry(
            "Sketch", d.sketch.toUtf8() + "/Contents/MacOS/Sketch %f", "MimeType=image/gif;\n"));
    d.uriViewer = entry("orvella-uris.desktop",
        desktopEntry("URI Viewer", recordInto(d, d.uriLaunches) + " %U",
            "MimeType=image/jpeg;\nX-BundleIdentifier=com.apple.Preview\nX-GIO-NoFuse=true\n"));
    d.pathViewer = entry("orvella-paths.desktop",
        desktopEntry("Path Viewer", recordInto(d, d.pathLaunches) + " %f"));
    d.folderOpener = entry("orvella-folders.desktop",
        desktopEntry("Folder Opener", recordInto(d, d.folderLaunches) + " %U",
            "MimeType=inode/directory;\nX-GIO-NoFuse=true\n"));
    entry("orvella-seeded.desktop",
        desktopEntry("Seeded", d.seededBundle.toUtf8() + "/Contents/MacOS/Seeded %f"));
    d.reverseDnsEntry
        = entry("org.example.Viewer.desktop", desktopEntry("Example Viewer", "true %f"));
    d.hiddenEntry = entry("orvella-hidden.desktop",
        desktopEntry("Hidden", "true %f", "Hidden=true\nX-BundleIdentifier=com.adobe.Photoshop\n"));
    d.dottedEntry = entry("orvella3.11.desktop", desktopEntry("Dotted", "true %f"));

    writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/mimeapps.list"),
        "[Default Applications]\nimage/png=orvella-viewer.desktop\n"
        "image/tiff=orvella-paint.desktop\nimage/gif=orvella-sketch.desktop\n"
        "image/jpeg=orvella-uris.desktop\ninode/directory=orvella-folders.desktop\n");

    const QString theme = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/hicolor/");
    writeFile(theme + QStringLiteral("index.theme"),
        "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
        "[32x32/apps]\nSize=32\nType=Fixed\n");
    writeFile(theme + QStringLiteral("32x32/apps/orvella-viewer.png"),
        pngOfColour(Desktop::themeIconColour, 32));
    // The offscreen platform names no icon theme and no folders to look in, as a desktop's
    // platform theme does.
    QIcon::setThemeSearchPaths({ QFileInfo(theme).absolutePath() + QStringLiteral("/..") });
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        gDesktop = std::make_unique<Desktop>();
        install(*gDesktop);
    }
    void TearDown() override { gDesktop.reset(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment
    = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

} // namespace

LaunchRecords::LaunchRecords(QString folder)
    : folder_(std::move(folder))
{
}

void LaunchRecords::clear() const
{
    for (const QString& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder_ + u'/' + name);
}

std::vector<QStringList> LaunchRecords::launches() const
{
    std::vector<QStringList> found;
    for (const QString& name :
        QDir(folder_).entryList({ QStringLiteral("start-*") }, QDir::Files)) {
        QFile file(folder_ + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        for (const QByteArray& argument : file.readAll().split('\0'))
            arguments.append(QFile::decodeName(argument));
        arguments.removeLast(); // after the last NUL
        found.push_back(arguments);
    }
    return found;
}

std::vector<QStringList> LaunchRecords::waitForLaunches(std::size_t count) const
{
    testsupport::waitUntil([&] { return launches().size() >= count; });
    return launches();
}

const Desktop& desktop()
{
    if (!gDesktop)
        throw std::logic_error("the desktop fixture is not installed");
    return *gDesktop;
}

QByteArray infoPlist(const std::vector<std::pair<QString, QString>>& strings)
{
    QByteArray xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : strings)
        xml += "\t<key>" + key.toUtf8() + "</key>\n\t<string>" + value.toUtf8() + "</string>\n";
    return xml + "</dict>\n</plist>\n";
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void makeExecutable(const QString& path)
{
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot make " + path.toStdString() + " executable");
}

QByteArray pngOfColour(const QColor& colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QColor centreColour(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    const QImage image = icon.pixmap(32, 32).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace lstest
