/*
 * Checks which application is the default for a file, and the name, version and icon name reported
 * for applications and files. Four small files of different types are made once for the suite, and
 * three have a default application in the shared desktop. The answers of the cache are compared
 * with fixed expectations and with the uncached lookup, first from one thread and then from many.
 */
#include "platform/launchservices/DefaultApplication.h"

#include "platform/launchservices/tests/DesktopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <thread>
#include <vector>

// Prints all four fields, so a failed comparison shows which one differs.
void PrintTo(const LSApplicationInfo& info, std::ostream* os)
{
    *os << "{" << info.path.toStdString() << ", " << info.displayName.toStdString() << ", "
        << info.shortVersion.toStdString() << ", " << info.iconName.toStdString() << "}";
}

namespace {

// Enough leading bytes to be recognised as PNG; the length is explicit because of the zeros
// inside.
const QByteArray kPng("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
const QByteArray kTiff("II*\x00\x08\x00\x00\x00", 8);
const QByteArray kGif("GIF89a\x01\x00\x01\x00");
// Bytes and suffix of no registered type, for the case without a default application.
const QByteArray kUnknown("\x01\x02\x03\x04orvella\x00\x05", 13);

// The tests just read the files, so one tree serves the whole suite.
class DefaultApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tree = std::make_unique<testsupport::FixtureTree>();
        png = tree->add("pictures/logo.png", kPng);
        tiff = tree->add("pictures/scan.tif", kTiff);
        gif = tree->add("pictures/anim.gif", kGif);
        unknown = tree->add("pictures/data.orvella", kUnknown);
    }

    // Removes the tree when the suite ends instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { tree.reset(); }

    static inline std::unique_ptr<testsupport::FixtureTree> tree;
    static inline QString png, tiff, gif, unknown;
    const QString& viewer = lstest::desktop().viewer;
    const QString& paintShop = lstest::desktop().paintShop;
    const QString& sketch = lstest::desktop().sketch;
};

TEST_F(DefaultApplicationTest, DefaultApplicationOfAFileByItsType)
{
    // The version comes from the entry's X-AppVersion key.
    const LSApplicationInfo viewerInfo { viewer, "Orvella Viewer", "2.5", "orvella-viewer" };
    // The path is the bundle's and not the entry's, and the version is that of its plist. The icon
    // name is empty because the entry has no Icon key.
    const LSApplicationInfo paintInfo { paintShop, "Paint Shop", "4.1", {} };
    // The bundle's plist has no short version, which is reported as "Unknown".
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
    // One cache serves all the cases, so an answer kept for one file would show if it were given
    // for another.
    launchservices::DefaultApplicationCache cache;
    for (const auto& c : cases) {
        EXPECT_EQ(cache.defaultApplicationForFile(c.path), c.expected) << c.path.toStdString();
        // The uncached function must agree on the path, and must also have no answer where the
        // cache has none.
        EXPECT_EQ(LSCopyDefaultApplicationURLForURL(c.path),
            c.expected ? std::optional(c.expected->path) : std::nullopt)
            << c.path.toStdString();
    }
}

// The threads share one new cache and ask for two types at once, so its first look-ups can
// overlap.
TEST_F(DefaultApplicationTest, CacheAnswersTheSameFromManyThreads)
{
    launchservices::DefaultApplicationCache cache;
    std::vector<std::optional<LSApplicationInfo>> answers(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The index is captured by value, as the loop goes on while the thread runs. Each thread
        // writes its own element of a vector that is not resized, so the answers need no lock. Odd
        // indexes ask for the PNG, even ones for the TIFF.
        threads.emplace_back(
            [&, i] { answers[i] = cache.defaultApplicationForFile(i % 2 ? png : tiff); });
    }
    // The answers may be read once all the threads have ended.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(answers[i]) << i;
        EXPECT_EQ(answers[i]->path, i % 2 ? viewer : paintShop);
    }
}

TEST_F(DefaultApplicationTest, NamesVersionsAndIconNames)
{
    // Without an icon of its own, a bundle gets the generic name for executables here, whereas
    // LSApplicationInfo leaves it empty. A document is named after its MIME type: image/png gives
    // "image-png". A missing file still has the version "Unknown".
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
