// The built simulated QuarkXPress started with the version 5 kit as its own process with the
// example: it loads Orvella5 from its XTensions folder (and refuses the version 7 XTension
// there), and its remote driver's client opens the main dialog from the menu and closes it;
// the preference file that closing writes is read by the host started again; and two pictures
// renamed from the rename window, the project saved and read back.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/model/ProjectJson.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

// Started with the example; answers the call log written so far once the menus are built.
std::unique_ptr<sim::HostProcess> startHost(testsupport::FixtureTree& tree, const QString& run)
{
    return startBuiltHost(QStringLiteral(SIM_QUARKXPRESS_BUNDLE), tree, run, "5", "Orvella5.so");
}

QString preferenceFilePath()
{
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon5))
        .filePath("Kestrin Orvella 5.0.0 Preferences.prf");
}

QByteArray preferenceFile()
{
    QFile file(preferenceFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Orvella5Program, TheDriverOpensAndClosesTheMainDialogAndTheNextStartReadsTheSavedRecord)
{
    testsupport::FixtureTree tree;
    QFile::remove(preferenceFilePath()); // a first start
    auto program = startHost(tree, "first");
    ASSERT_TRUE(program);
    const QString log = tree.path("first/calls.log");
    const QString started = readCallLogFile(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 0"));
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 1358955521"));

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openListAndCloseMainDialog(tree.path("first/driver.sock"));
    }
    // Each opening ran the dialog from define to closing, and saved the record silently.
    // The main dialog's procedure is the first defined; its pages have procedures of their own.
    const QString worked = readCallLogFile(log);
    const QRegularExpression mainDefine(
        QStringLiteral("(callback \\d+) dialog \\d+ \\(Orvella5[.a-z]*: "
                       "message 0x80000000, item 0, data 0\\) -> 1"));
    const QString mainProcedure = mainDefine.match(worked).captured(1);
    ASSERT_FALSE(mainProcedure.isEmpty()) << worked.left(2000).toStdString();
    EXPECT_EQ(worked.count(QRegularExpression(QRegularExpression::escape(mainProcedure)
                  + QStringLiteral(" dialog \\d+ \\(Orvella5[.a-z]*: "
                                   "message 0x80000000, item 0, data 0\\) -> 1"))),
        2);
    // The main dialog's closing; its tab pages' dialogs close before it.
    const QRegularExpression mainClosing(QRegularExpression::escape(mainProcedure)
        + QStringLiteral(
            " dialog \\d+ \\(Orvella5[.a-z]*: message 0x48000000, item 0, data 0\\) -> 0"));
    qsizetype closings = 0;
    for (auto found = mainClosing.globalMatch(worked); found.hasNext(); found.next())
        ++closings;
    EXPECT_EQ(closings, 2);
    EXPECT_FALSE(worked.contains("xterror 9 report error"));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    QByteArray saved = preferenceFile();
    ASSERT_EQ(saved.size(), 15220);

    // The double-click action (the record's own, 4: open with) changed between the runs.
    saved[15160] = 4;
    {
        QFile file(preferenceFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
    }
    program = startHost(tree, "again");
    ASSERT_TRUE(program);
    openListAndCloseMainDialog(tree.path("again/driver.sock"));
    EXPECT_FALSE(readCallLogFile(tree.path("again/calls.log")).contains("xterror 9 report error"));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    // The information panel's dialog id is a run-time value of the record.
    constexpr qsizetype kInfoPanelDialog = 15144;
    QByteArray again = preferenceFile();
    ASSERT_EQ(again.size(), saved.size());
    again.replace(kInfoPanelDialog, 4, saved.mid(kInfoPanelDialog, 4));
    EXPECT_EQ(again, saved);
}

// A project of two boxes on one page, each placing a copy of the example's JPEG.
QString writeTwoPictureProject(testsupport::FixtureTree& tree)
{
    QFile example(QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/harbour.jpg"));
    EXPECT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray jpeg = example.readAll();
    QJsonArray boxes;
    for (const int id : { 1, 2 }) {
        const QString path = tree.add(QStringLiteral("pictures/photo-%1.jpg").arg(id), jpeg);
        boxes << QJsonObject { { "id", id }, { "placement", QJsonObject { { "page", 1 } } },
            { "bounds",
                QJsonObject { { "x", 20 }, { "y", 20 + 200 * (id - 1) }, { "width", 200 },
                    { "height", 150 } } },
            { "picture",
                QJsonObject { { "path", path }, { "type", "JPEG" },
                    { "modified",
                        QFileInfo(path).lastModified().toUTC().toString(Qt::ISODateWithMs) },
                    { "size", QJsonObject { { "width", 200 }, { "height", 150 } } } } } };
    }
    const QJsonObject layout { { "name", "Layout 1" },
        { "layers", QJsonArray { QJsonObject { { "name", "Default" } } } },
        { "spreads",
            QJsonArray {
                QJsonObject { { "pages", QJsonArray { QJsonObject { { "label", "1" } } } } } } },
        { "boxes", boxes } };
    return tree.add("Two.qxp",
        QJsonDocument(QJsonObject { { "name", "Two.qxp" }, { "layouts", QJsonArray { layout } } })
            .toJson());
}

QStringList column(const QString& socket, int n, const QString& window)
{
    return drive(socket, { "list-column", QString::number(n), window })
        .answer.trimmed()
        .split(u'\t')
        .mid(1);
}

TEST(Orvella5Program, TwoPicturesAreRenamedFromTheRenameWindowAndTheProjectSaved)
{
    testsupport::FixtureTree tree;
    const QString project = writeTwoPictureProject(tree);
    const QString socket = tree.path("driver.sock");
    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--kit", "5", "--driver-socket", socket, project }, &error);
    ASSERT_TRUE(program) << error.toStdString();
    const auto shows = [&](const QString& title) {
        return showsWindow(driveUntil(socket, { "windows" },
                               [&](const Driven& d) { return showsWindow(d, title); }),
            title);
    };
    ASSERT_EQ(driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
                  [](const Driven& d) { return d.exitCode == 0; })
                  .exitCode,
        0);
    ASSERT_TRUE(shows("Kestrin Orvella"));
    EXPECT_EQ(drive(socket, { "press-item", "item16" }).exitCode, 0) << "the rename panel";
    const Driven preview = driveUntil(socket, { "press-item", "item200/page3/item2" },
        [](const Driven& d) { return d.exitCode == 0; });
    ASSERT_EQ(preview.exitCode, 0) << preview.answer.toStdString();
    ASSERT_TRUE(shows("Rename Pictures"));
    // Each old name with its new one, in the document's order.
    const QStringList oldNames = column(socket, 1, "Rename Pictures");
    const QStringList newNames = column(socket, 2, "Rename Pictures");
    ASSERT_EQ(newNames.size(), 2);
    ASSERT_EQ(oldNames.size(), 2);
    EXPECT_NE(newNames[0], newNames[1]);
    QHash<QString, QString> renamedTo;
    for (int row = 0; row < 2; ++row)
        renamedTo.insert(oldNames[row], newNames[row]);

    EXPECT_EQ(drive(socket, { "press-item", "item2" }).exitCode, 0);
    // The confirmation's default button, "Rename".
    const Driven confirmed = driveUntil(socket, { "press-key", "qt_msgbox_buttonbox", "return" },
        [](const Driven& d) { return d.exitCode == 0; });
    EXPECT_EQ(confirmed.exitCode, 0) << confirmed.answer.toStdString();
    const Driven done = driveUntil(socket, { "list-column", "3", "Rename Pictures" },
        [](const Driven& d) { return d.answer.count("Renamed successfully") == 2; });
    EXPECT_EQ(done.answer.count("Renamed successfully"), 2) << done.answer.toStdString();
    EXPECT_EQ(drive(socket, { "close-window", "Rename Pictures" }).exitCode, 0);
    EXPECT_EQ(driveUntil(socket, { "close-window", "Kestrin Orvella" },
                  [](const Driven& d) { return d.exitCode == 0; })
                  .exitCode,
        0);
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);

    const auto saved = sim::quarkxpress::readProject(project);
    ASSERT_TRUE(std::holds_alternative<sim::quarkxpress::Project>(saved));
    const auto& layout = std::get<sim::quarkxpress::Project>(saved).layouts.front();
    for (const int box : { 1, 2 }) {
        const QString path = layout.findBox(box)->picture->path;
        EXPECT_EQ(
            path, tree.path("pictures/" + renamedTo.value(QStringLiteral("photo-%1.jpg").arg(box))))
            << box;
        EXPECT_TRUE(QFileInfo::exists(path)) << box;
        EXPECT_FALSE(
            QFileInfo::exists(tree.path(QStringLiteral("pictures/photo-%1.jpg").arg(box))));
    }
}

// The example's missing boats.jpg is found below a root folder chosen in the search panel,
// its name typed and found with Return, and relinked: no row of it stays missing.
TEST(Orvella5Program, TheSearchPanelFindsAMissingPictureAndRelinksIt)
{
    testsupport::FixtureTree tree;
    auto program = startHost(tree, "search");
    ASSERT_TRUE(program);
    const QString found = tree.path("search/work/found");
    ASSERT_TRUE(QDir().mkpath(found));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/boats.jpg"), found + "/boats.jpg"));
    const QString socket = tree.path("search/driver.sock");
    const auto ok = [](const Driven& d) { return d.exitCode == 0; };
    const int rows = openMainDialogOnMissingPicture(socket, "boats.jpg");
    ASSERT_GT(rows, 0);
    ASSERT_EQ(driveUntil(socket, { "press-item", "item70" }, ok).exitCode, 0);
    const QString panel = "item200/page1/";
    ASSERT_EQ(driveUntil(socket, { "select-row", panel + "item5", "last" }, ok).exitCode, 0);
    // The folder chooser.
    const Driven typedFolder = driveUntil(socket, { "type-into", "fileNameEdit", found }, ok);
    ASSERT_EQ(typedFolder.exitCode, 0) << typedFolder.answer.toStdString();
    ASSERT_EQ(drive(socket, { "press-key", "fileNameEdit", "return" }).exitCode, 0);
    ASSERT_EQ(driveUntil(socket, { "type-into", panel + "item2", "boats" }, ok).exitCode, 0);
    ASSERT_EQ(drive(socket, { "press-key", panel + "item2", "return" }).exitCode, 0);
    const Driven relink = driveUntil(socket, { "press-item", panel + "item13" }, ok);
    ASSERT_EQ(relink.exitCode, 0) << relink.answer.toStdString();

    const QStringList statuses = waitForStatuses(socket, "boats.jpg", "OK");
    EXPECT_EQ(statuses.count("OK"), rows) << statuses.join(", ").toStdString();
    EXPECT_FALSE(readCallLogFile(tree.path("search/calls.log")).contains("xterror 9 report error"));
    EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
