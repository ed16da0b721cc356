// The built simulated QuarkXPress started with the 3.01 kit as its own process: it loads
// Orvella301 from its XTensions folder (and refuses Orvella5 there); its remote driver's client
// finds the menu item disabled without a project, and with one open opens the main dialog from
// it, sees the example's pictures listed and closes the dialog; and with the test's folder as
// the only volume, the example's missing boats.jpg is found there from the main dialog and
// relinked through the Relink dialog.
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "tests/support/FixtureTree.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

std::unique_ptr<sim::HostProcess> startHost(testsupport::FixtureTree& tree, const QString& run,
    bool withProject, const QStringList& options = {})
{
    return startBuiltHost(QStringLiteral(SIM_QUARKXPRESS_BUNDLE), tree, run, "3.01",
        "Orvella301.so", withProject, options);
}

TEST(Orvella301Program, TheHostOfThe301KitLoadsItAndItsMenuItemOpensTheMainDialogWithAProject)
{
    testsupport::FixtureTree tree;
    for (const bool withProject : { false, true }) {
        SCOPED_TRACE(withProject);
        const QString run = withProject ? "project" : "none";
        auto program = startHost(tree, run, withProject);
        ASSERT_TRUE(program);
        const QString started = readCallLogFile(tree.path(run + "/calls.log"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella301.so) -> 0"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 1358955521"));
        const QString expected = withProject ? "ok\tenabled" : "ok\tdisabled";
        const Driven item
            = driveUntil(tree.path(run + "/driver.sock"), { "menu-item", "Kestrin Orvella..." },
                [&](const Driven& d) { return d.answer.trimmed() == expected; });
        EXPECT_EQ(item.answer.trimmed(), expected);
        if (withProject)
            openListAndCloseMainDialog(tree.path(run + "/driver.sock"));
        program->terminate();
        EXPECT_EQ(program->waitForExit(), 0);
    }
}

TEST(Orvella301Program, AMissingPictureFoundOnTheTestsVolumeIsRelinkedThroughTheRelinkDialog)
{
    testsupport::FixtureTree tree;
    // The tree is the host's only volume: the example's pictures lie on it, and so does the
    // moved copy of its missing picture.
    const QString moved = tree.path("moved/boats.jpg");
    ASSERT_TRUE(QDir().mkpath(tree.path("moved")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/boats.jpg"), moved));
    // A copy made later than the picture's import.
    QFile copy(moved);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    ASSERT_TRUE(copy.setFileTime(
        QDateTime::currentDateTimeUtc().addDays(1), QFileDevice::FileModificationTime));
    copy.close();
    auto program = startHost(tree, "relink", true, { "--volume", "Test Disk:" + tree.path() });
    ASSERT_TRUE(program);
    const QString socket = tree.path("relink/driver.sock");
    const auto ok = [](const Driven& d) { return d.exitCode == 0; };
    const int rows = openMainDialogOnMissingPicture(socket, "boats.jpg");
    ASSERT_GT(rows, 0);
    // The volumes pop-up: All Volumes, a separator, then the table's volumes.
    ASSERT_EQ(drive(socket, { "select-row", "item31", "2" }).exitCode, 0);
    ASSERT_EQ(drive(socket, { "type-into", "item28", "boats" }).exitCode, 0);
    ASSERT_EQ(drive(socket, { "press-key", "item28", "return" }).exitCode, 0);
    // The one match, found where the test put it, chosen; Relink then opens its dialog.
    ASSERT_EQ(driveUntil(socket, { "select-row", "item32", "0" }, ok).exitCode, 0);
    EXPECT_NE(drive(socket, { "select-row", "item32", "1" }).exitCode, 0) << "one match only";
    const Driven relink = driveUntil(socket, { "press-item", "item44" }, ok);
    ASSERT_EQ(relink.exitCode, 0) << relink.answer.toStdString();
    const Driven shown = driveUntil(
        socket, { "windows" }, [](const Driven& d) { return showsWindow(d, "Relink Picture"); });
    ASSERT_TRUE(showsWindow(shown, "Relink Picture")) << shown.answer.toStdString();
    ASSERT_EQ(drive(socket, { "press-item", "item1" }).exitCode, 0);

    // A missing picture is relinked without a re-import: the box keeps the date of the file
    // it was imported from, so the later copy reads modified, no longer missing.
    const QStringList after = waitForStatuses(socket, "boats.jpg", "Modified");
    EXPECT_EQ(after.count("Modified"), rows) << after.join(", ").toStdString();
    // The document's own state, as the dialog opened again reads it.
    EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
    ASSERT_EQ(driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." }, ok).exitCode, 0);
    const QStringList reopened = waitForStatuses(socket, "boats.jpg", "Modified");
    EXPECT_EQ(reopened.count("Modified"), rows) << reopened.join(", ").toStdString();
    EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
    const QString log = readCallLogFile(tree.path("relink/calls.log"));
    EXPECT_FALSE(log.contains("xterror 9 report error"));
    // The boxes took the moved file through their picture-file records, whose HFS path names
    // the test's volume.
    EXPECT_TRUE(log.split(u'\n').filter("import file into box").isEmpty());
    EXPECT_TRUE(log.contains("\"Test Disk:moved:boats.jpg\""));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
