/*
 * Checks that revealing files asks the file manager over D-Bus, and that the default application
 * for folders is started when no file manager answers. Each test gets its own tree of files and a
 * private session bus, on which it may place a fake file manager that records the calls it
 * receives. Fallback launches are recorded by the desktop all tests share, so they are cleared
 * before they are counted. Expected URIs are spelled out already escaped and compared with what
 * arrived.
 */
#include "platform/launchservices/Reveal.h"

#include "platform/launchservices/tests/DesktopFixture.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/PrivateSessionBus.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using launchservices::openFolderInFileViewer;
using launchservices::revealInFileViewer;
using launchservices::RevealResult;

namespace {

const QString kClientName = QStringLiteral("reveal-client");

class Reveal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder outlives a single test; without this, launches of an earlier test would
        // break the checks for none or exactly one.
        desktop.folderLaunches.clear();
        plain = tree.add("plain.tif");
        // One name gathers the characters that URI escaping can get wrong: reserved ones, a
        // percent sign, a line break, quotes and a non-ASCII letter.
        hostile = tree.add("Job Folder/a b#%?;&=+$,!'()*@:[]~\n\xc3\xa9 x\\\"<>|{}^`.tif");
        unicode = tree.add("Ünïcødé/ファイル.jpg");
        // Lies in the same parent as the hostile file, so the fallback must list Job Folder once
        // for both.
        folder = tree.addFolder("Job Folder/Links");
    }
    // Qt keeps named connections process-wide, so the name is given up before the next test
    // connects to another bus under it.
    void TearDown() override { QDBusConnection::disconnectFromBus(kClientName); }

    // Takes the part below the tree already escaped and adds it unchanged, so a test states the
    // exact escapes it expects. The tree's own path is not escaped here and must need no escaping.
    QString uriOf(const char* escapedRelativePath) const
    {
        return QStringLiteral("file://") + tree.path() + u'/'
            + QString::fromUtf8(escapedRelativePath);
    }

    const lstest::Desktop& desktop = lstest::desktop();
    testsupport::FixtureTree tree;
    QString plain, hostile, unicode, folder;
    testsupport::PrivateSessionBus bus;
};

TEST_F(Reveal, FileManagerGetsEveryExistingPathInOneCall)
{
    testsupport::FakeFileManagerService fileManager(
        bus.address(), testsupport::FakeFileManagerService::Answer::Success);
    // Seven texts go in and four paths come out: the missing file, the relative path and the
    // second mention of plain.tif are dropped, and the rest keep their order.
    const QStringList asked { plain, tree.path("gone.tif"), hostile, unicode, plain,
        QStringLiteral("relative/plain.tif"), folder };

    const RevealResult result = revealInFileViewer(asked, bus.connect(kClientName));

    EXPECT_EQ(result.action, RevealResult::Action::ShowedItems) << result.error.toStdString();
    EXPECT_EQ(result.paths, QStringList({ plain, hostile, unicode, folder }));
    const std::vector<testsupport::ShowItemsCall> calls = fileManager.calls();
    ASSERT_EQ(calls.size(), 1u);
    const QStringList expected { uriOf("plain.tif"),
        uriOf("Job%20Folder/a%20b%23%25%3F%3B&=+$,!'()*@:%5B%5D~%0A%C3%A9%20x%5C%22%3C%3E%7C%7B%7D"
              "%5E%60.tif"),
        uriOf("%C3%9Cn%C3%AFc%C3%B8d%C3%A9/%E3%83%95%E3%82%A1%E3%82%A4%E3%83%AB.jpg"),
        uriOf("Job%20Folder/Links") };
    EXPECT_EQ(calls[0].uris, expected);
    // Decoding each URI must give back the very path reported, which also guards the hand-written
    // escapes above against mistakes.
    for (qsizetype i = 0; i < calls[0].uris.size(); ++i)
        EXPECT_EQ(QUrl(calls[0].uris[i]).toLocalFile(), result.paths[i]);
    EXPECT_EQ(calls[0].startupId, "");
    EXPECT_TRUE(desktop.folderLaunches.launches().empty());
}

// Without an answering file manager the folders holding the items open, in one launch of
// the default application for folders.
TEST_F(Reveal, FoldersOpenWhenNoFileManagerAnswers)
{
    enum class Bus { None, NoService, ServiceFails };
    // Three ways to get no answer: no bus to reach, a bus without the service, and a service that
    // replies with an error. The outcome must be the same for each.
    for (const Bus kind : { Bus::None, Bus::NoService, Bus::ServiceFails }) {
        SCOPED_TRACE(static_cast<int>(kind));
        desktop.folderLaunches.clear();
        std::optional<testsupport::FakeFileManagerService> fileManager;
        if (kind == Bus::ServiceFails)
            fileManager.emplace(bus.address(), testsupport::FakeFileManagerService::Answer::Error);
        // The socket path names nothing in the tree, so this connection fails to open.
        const QDBusConnection connection = kind == Bus::None
            ? QDBusConnection::connectToBus(
                QStringLiteral("unix:path=") + tree.path("no-bus"), QStringLiteral("no-bus"))
            : bus.connect(kClientName);

        const RevealResult result = revealInFileViewer(
            { hostile, tree.path("gone.tif"), plain, unicode, folder }, connection);

        EXPECT_EQ(result.action, RevealResult::Action::OpenedFolders);
        EXPECT_FALSE(result.error.isEmpty());
        // Four existing items give three folders, in order of first mention: the hostile file and
        // Links share Job Folder, and plain.tif lies in the tree's root. A folder among the items
        // is shown in its parent, not opened itself.
        const QStringList folders { tree.path("Job Folder"), tree.path(), tree.path("Ünïcødé") };
        EXPECT_EQ(result.folders, folders);
        const std::vector<QStringList> launches = desktop.folderLaunches.waitForLaunches(1);
        ASSERT_EQ(launches.size(), 1u);
        // The root's URI is built by hand because uriOf would add a trailing slash.
        EXPECT_EQ(launches[0],
            QStringList({ uriOf("Job%20Folder"), QStringLiteral("file://") + tree.path(),
                uriOf("%C3%9Cn%C3%AFc%C3%B8d%C3%A9") }));
        // The failing service was asked once before the fallback, and not tried again.
        if (fileManager) {
            EXPECT_EQ(fileManager->calls().size(), 1u);
        }
        // Frees the connection's name, so the next pass connects afresh.
        QDBusConnection::disconnectFromBus(connection.name());
    }
}

TEST_F(Reveal, NothingIsAskedWhenNoPathExists)
{
    testsupport::FakeFileManagerService fileManager(
        bus.address(), testsupport::FakeFileManagerService::Answer::Success);
    // plain.tif exists in the tree, but as a relative path it does not count.
    const RevealResult result
        = revealInFileViewer({ tree.path("gone.tif"), QString(), QStringLiteral("plain.tif") },
            bus.connect(kClientName));
    EXPECT_EQ(result.action, RevealResult::Action::NothingToReveal);
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_TRUE(fileManager.calls().empty());
    EXPECT_TRUE(desktop.folderLaunches.launches().empty());
}

// A folder opens in a window of its own; without an answering service in the default
// application for folders. Anything but an existing folder asks nothing.
TEST_F(Reveal, FolderOpensInTheFileManager)
{
    {
        // The service lives just for this block; once it is gone, the same request below has to
        // take the fallback.
        testsupport::FakeFileManagerService fileManager(
            bus.address(), testsupport::FakeFileManagerService::Answer::Success);
        const RevealResult result = openFolderInFileViewer(folder, bus.connect(kClientName));
        EXPECT_EQ(result.action, RevealResult::Action::ShowedItems) << result.error.toStdString();
        const std::vector<testsupport::ShowItemsCall> calls = fileManager.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "ShowFolders");
        EXPECT_EQ(calls[0].uris, QStringList { uriOf("Job%20Folder/Links") });
        for (const QString& notAFolder : { plain, tree.path("gone"), QStringLiteral("Job Folder") })
            EXPECT_EQ(openFolderInFileViewer(notAFolder, bus.connect(kClientName)).action,
                RevealResult::Action::NothingToReveal);
        // Still the one call from before: a file, a missing path and a relative path never reached
        // the service.
        EXPECT_EQ(fileManager.calls().size(), 1u);
    }
    desktop.folderLaunches.clear();
    const RevealResult fallback = openFolderInFileViewer(folder, bus.connect(kClientName));
    EXPECT_EQ(fallback.action, RevealResult::Action::OpenedFolders);
    const std::vector<QStringList> launches = desktop.folderLaunches.waitForLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList { uriOf("Job%20Folder/Links") });
}

} // namespace
