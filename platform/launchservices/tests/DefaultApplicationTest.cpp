#include "platform/launchservices/DefaultApplication.h"

#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <thread>
#include <vector>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const LSApplicationInfo& info, std::ostream* os)
{
    *os << "{" << info.path.toStdString() << ", " << info.displayName.toStdString() << ", "
        << info.shortVersion.toStdString() << ", " << info.iconName.toStdString() << "}";
}

namespace {

const QByteArray kPng("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
const QByteArray kTiff("II*\x00\x08\x00\x00\x00", 8);
const QByteArray kGif("GIF89a\x01\x00\x01\x00");
const QByteArray kUnknown("\x01\x02\x03\x04orvella\x00\x05", 13);

QByteArray infoPlist(const QByteArray& name, const QByteArray& version)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                     "\t<key>CFBundleName</key>\n\t<string>"
        + name + "</string>\n";
    if (!version.isEmpty())
        xml += "\t<key>CFBundleShortVersionString</key>\n\t<string>" + version + "</string>\n";
    return xml + "</dict>\n</plist>\n";
}

// "Apps/<name>.app" with an executable; returns the executable's path.
QString addBundle(testsupport::FixtureTree& tree, const QString& name, const QByteArray& version)
{
    const QString folder = QStringLiteral("Apps/") + name + QStringLiteral(".app/Contents/");
    tree.add(folder + QStringLiteral("Info.plist"), infoPlist(name.toUtf8(), version));
    const QString executable = tree.add(folder + QStringLiteral("MacOS/") + name, "#!/bin/sh\n");
    QFile::setPermissions(executable, QFile::ReadOwner | QFile::ExeOwner);
    return executable;
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// GIO reads the application folders once, at its first question, so every application the
// tests need is installed before any test asks.
class DefaultApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tree = std::make_unique<testsupport::FixtureTree>();
        const QString paintExecutable = addBundle(*tree, QStringLiteral("Paint Shop"), "4.1");
        paintShop = tree->path("Apps/Paint Shop.app");
        const QString sketchExecutable = addBundle(*tree, QStringLiteral("Sketch"), {});
        sketch = tree->path("Apps/Sketch.app");

        const QString applications
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/applications/");
        viewer = applications + QStringLiteral("orvella-viewer.desktop");
        writeFile(viewer,
            "[Desktop Entry]\nType=Application\nName=Orvella Viewer\nExec=true %f\n"
            "Icon=orvella-viewer\nMimeType=image/png;\nX-AppVersion=2.5\n");
        writeFile(applications + QStringLiteral("orvella-paint.desktop"),
            "[Desktop Entry]\nType=Application\nName=Paint Shop\nExec=\"" + paintExecutable.toUtf8()
                + "\" %f\nMimeType=image/tiff;\n");
        writeFile(applications + QStringLiteral("orvella-sketch.desktop"),
            "[Desktop Entry]\nType=Application\nName=Sketch\nExec=" + sketchExecutable.toUtf8()
                + " %f\nMimeType=image/gif;\n");
        writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/mimeapps.list"),
            "[Default Applications]\nimage/png=orvella-viewer.desktop\n"
            "image/tiff=orvella-paint.desktop\nimage/gif=orvella-sketch.desktop\n");

        png = tree->add("pictures/logo.png", kPng);
        tiff = tree->add("pictures/scan.tif", kTiff);
        gif = tree->add("pictures/anim.gif", kGif);
        unknown = tree->add("pictures/data.orvella", kUnknown);
    }

    static void TearDownTestSuite() { tree.reset(); }

    static inline std::unique_ptr<testsupport::FixtureTree> tree;
    static inline QString viewer, paintShop, sketch;
    static inline QString png, tiff, gif, unknown;
};

TEST_F(DefaultApplicationTest, DefaultApplicationOfAFileByItsType)
{
    const LSApplicationInfo viewerInfo { viewer, "Orvella Viewer", "2.5", "orvella-viewer" };
    const LSApplicationInfo paintInfo { paintShop, "Paint Shop", "4.1", {} };
    const LSApplicationInfo sketchInfo { sketch, "Sketch", "Unknown", {} };
    const struct {
        QString path;
        std::optional<LSApplicationInfo> expected;
    } cases[] = {
        { png, viewerInfo },
        // An entry that runs a bundle's executable stands for the bundle and its version.
        { tiff, paintInfo },
        { gif, sketchInfo },
        { unknown, std::nullopt },
        { tree->path("pictures/gone.png"), std::nullopt },
        { QString(), std::nullopt },
    };
    launchservices::DefaultApplicationCache cache;
    for (const auto& c : cases) {
        EXPECT_EQ(cache.defaultApplicationForFile(c.path), c.expected) << c.path.toStdString();
        EXPECT_EQ(LSCopyDefaultApplicationURLForURL(c.path),
            c.expected ? std::optional(c.expected->path) : std::nullopt)
            << c.path.toStdString();
    }
}

TEST_F(DefaultApplicationTest, CacheAnswersTheSameFromManyThreads)
{
    launchservices::DefaultApplicationCache cache;
    std::vector<std::optional<LSApplicationInfo>> answers(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        threads.emplace_back(
            [&, i] { answers[i] = cache.defaultApplicationForFile(i % 2 ? png : tiff); });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(answers[i]) << i;
        EXPECT_EQ(answers[i]->path, i % 2 ? viewer : paintShop);
    }
}

TEST_F(DefaultApplicationTest, NamesVersionsAndIconNames)
{
    const struct {
        QString path;
        QString displayName;
        QString version;
        QString iconName;
    } cases[] = {
        { viewer, "Orvella Viewer", "2.5", "orvella-viewer" },
        { paintShop, "Paint Shop", "4.1", "application-x-executable" },
        { sketch, "Sketch", "Unknown", "application-x-executable" },
        { png, "logo.png", "Unknown", "image-png" },
        { tree->path("pictures/gone.png"), {}, "Unknown", {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LSCopyDisplayNameForURL(c.path), c.displayName) << c.path.toStdString();
        EXPECT_EQ(launchservices::applicationShortVersion(c.path), c.version)
            << c.path.toStdString();
        EXPECT_EQ(launchservices::iconNameForFile(c.path), c.iconName) << c.path.toStdString();
    }
    EXPECT_TRUE(launchservices::iconForFile(tree->path("pictures/gone.png")).isNull());
}

} // namespace
