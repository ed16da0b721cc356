// Opening the selected pictures in both modes against desktop entries that record how they
// were started, and the application list kept by the panel.
#include "browser/tools/openexport/OpenWithApplicationCells.h"
#include "browser/tools/openexport/OpenWithPictures.h"
#include "browser/tools/openexport/tests/OpenAndExportFixture.h"
#include "browser/tools/openexport/tests/OpenWithDesktop.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace openwithtest;

namespace {

// Adds the shared desktop to the fixture. Its launch records outlive a single test, so both are
// emptied before each one; otherwise a start from an earlier test would be counted.
class OpenWith : public OpenAndExportTest {
protected:
    OpenWith()
    {
        desktop.launches.clear();
        desktop.previewLaunches.clear();
    }

    // The files of every start of the recorder, in no particular order.
    std::vector<QStringList> launchesOf(
        const testsupport::LaunchRecords& records, std::size_t count)
    {
        // The applications run as separate processes, so the records have to be waited for and may
        // arrive in any order. Sorting makes the comparison stable.
        std::vector<QStringList> found = records.waitForLaunches(count);
        std::sort(found.begin(), found.end());
        return found;
    }

    // The member hides the function of the same name inside the class, so the call has to be
    // qualified.
    const Desktop& desktop = openwithtest::desktop();
};

} // namespace

TEST_F(OpenWith, DefaultModeOpensEachPictureInItsOwnApplication)
{
    // One picture for each outcome: two that open, one whose file is gone, one without a known
    // application and one that is not selected.
    const picinfo ok = picture(1, 0, true, desktop.recorder);
    const picinfo missing = picture(2, 1, true, desktop.recorder);
    const picinfo modified = picture(3, 2, true, desktop.recorder);
    const picinfo unknown = picture(4, 0, true);
    const picinfo unselected = picture(5, 0, false, desktop.recorder);
    load({ ok, missing, modified, unknown, unselected });
    tool.loadOpenAndExportControls();
    ASSERT_EQ(preference("openWithType"), kOpenWithDefaultApplication);

    panel().openButton()->click();
    // Two starts with one file each, not one start with both files, although the two pictures
    // share an application.
    EXPECT_EQ(launchesOf(desktop.launches, 2),
        (std::vector<QStringList> { { ok.posixPath }, { modified.posixPath } }));
    // The missing and the unknown picture are reported together in a single alert, and the
    // unselected one is not reported.
    EXPECT_EQ(alerts.alerts,
        QStringList { kCannotOpenAllPicturesAlert + " | " + kCannotOpenDefaultModeMessage });
    EXPECT_EQ(alerts.beeps, 1);

    // The main list's context menu opens the same way.
    desktop.launches.clear();
    // The launch records were emptied just before for the same reason: the two earlier starts
    // would satisfy the wait for one launch.
    alerts.alerts.clear();
    load({ ok });
    actions.tools.openExport.openWithDefaultApplication();
    EXPECT_EQ(launchesOf(desktop.launches, 1), (std::vector<QStringList> { { ok.posixPath } }));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(OpenWith, ListModeOpensWithTheSelectedEntryOnly)
{
    const picinfo ok = picture(1, 0, true);
    const picinfo embedded = picture(2, 3, true);
    const picinfo missing = picture(3, 1, false);
    load({ ok, embedded, missing });
    // Stored before the controls are loaded, since loading is what brings the stored list and its
    // mark into the table.
    storeList({ { desktop.recorder, false }, { desktop.preview, true } });
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 1 });
    EXPECT_TRUE(panel().openButton()->isEnabled());

    panel().openButton()->click();
    EXPECT_EQ(
        launchesOf(desktop.previewLaunches, 1), (std::vector<QStringList> { { ok.posixPath } }));
    // The alert is for the embedded picture. The missing one is not selected and would not cause
    // it.
    EXPECT_EQ(alerts.alerts,
        QStringList { kCannotOpenAllPicturesAlert + " | " + kCannotOpenListModeMessage });

    // Nothing chosen in the list: nothing opens.
    alerts.alerts.clear();
    applicationTable()->clearSelection();
    EXPECT_FALSE(panel().openButton()->isEnabled());
    // Called directly because the disabled button would ignore a click; the action has to refuse
    // by itself when no row is chosen.
    tool.openButtonAction();
    EXPECT_EQ(alerts.alerts, QStringList { kNoApplicationAlert + " | " + kNoApplicationMessage });
    // The recorder is in the list but has not been chosen so far, so it must have no record from
    // either attempt.
    EXPECT_TRUE(desktop.launches.launches().empty());

    // The main list's open-with submenu picks row 0 and opens with it.
    alerts.alerts.clear();
    actions.tools.openExport.openWithApplication(0);
    EXPECT_EQ(launchesOf(desktop.launches, 1), (std::vector<QStringList> { { ok.posixPath } }));
    // Choosing by row moves the mark in the stored list from row 1 to row 0, and the table
    // follows.
    EXPECT_EQ(
        storedList(), (OpenWithAppList { { desktop.recorder, true }, { desktop.preview, false } }));
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 0 });
}

TEST_F(OpenWith, WhatIsNoLongerAnApplicationIsValidatedAwayBeforeLaunch)
{
    load({ picture(1, 0, true) });
    // A bundle whose program would record its start, an entry that is none, one deleted later.
    tree.add("Applications/Gone.app/Contents/Info.plist",
        testsupport::infoPlist({ { "CFBundleExecutable", "Gone" } }));
    // The program hands its arguments on to the recorder, so if the bundle were started by
    // mistake, the launch records would show it.
    const QString program = tree.add("Applications/Gone.app/Contents/MacOS/Gone",
        "#!/bin/sh\nexec " + testsupport::recorderCommand(desktop.script, desktop.launches)
            + " \"$@\"\n");
    testsupport::makeExecutable(program);
    const QString bundle = tree.path("Applications/Gone.app");
    const QString notAnEntry = tree.add("Applications/Replaced.desktop", "not an entry");
    const QString deleted
        = tree.add("Applications/deleted.desktop", testsupport::desktopEntry("Deleted", "true %f"));
    storeList({ { bundle, true }, { notAnEntry, false }, { deleted, false },
        { desktop.recorder, false } });
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    // Four were stored. Loading drops only the file that is not an entry, so the count falls to 3
    // and the bundle stays chosen in row 0.
    EXPECT_EQ(applicationTable()->model()->rowCount(), 3);
    EXPECT_EQ(preference("postAppCount"), 3);
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 0 });

    // After the table was drawn the bundle became a plain folder and the entry went.
    ASSERT_TRUE(QFile::remove(bundle + "/Contents/Info.plist"));
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::remove(deleted));
    // The click validates the list again before anything starts. The bundle and the deleted entry
    // go, and the recorder remains but was never chosen, so the result is the alert and not a
    // launch with the next entry.
    panel().openButton()->click();
    EXPECT_EQ(alerts.alerts, QStringList { kNoApplicationAlert + " | " + kNoApplicationMessage });
    EXPECT_EQ(storedList(), (OpenWithAppList { { desktop.recorder, false } }));
    EXPECT_EQ(preference("postAppCount"), 1);
    EXPECT_EQ(applicationTable()->model()->rowCount(), 1);
    EXPECT_TRUE(desktop.launches.launches().empty());
}

TEST_F(OpenWith, FirstLoadEverSeedsTheInstalledApplications)
{
    // Preview and Photoshop stand-ins are installed, Photos is not. (In default mode the
    // list's choice would be cleared at once.)
    Globals::setPreferenceValue(QStringLiteral("openWithIsDefaultPreferences"), true);
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    // The entry seeded last is the chosen one, and Photoshop comes after Preview.
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 1 });
    EXPECT_EQ(storedList(),
        (OpenWithAppList { { desktop.preview, false }, { desktop.photoshop, true } }));
    EXPECT_EQ(preference("postAppCount"), 2);
    // Loading clears the flag itself, and this is what keeps the later load from seeding again.
    EXPECT_FALSE(Globals::preferenceValue(QStringLiteral("openWithIsDefaultPreferences")).toBool());
    EXPECT_EQ(applicationTable()->model()->index(1, 1).data().toString(),
        QStringLiteral("Photoshop Stand-in"));
    // Column 0 carries the icon, taken from the image that the Preview entry names; column 1 above
    // carries the name from the entry.
    EXPECT_FALSE(applicationTable()->model()->index(0, 0).data(Qt::DecorationRole).isNull());

    // Never again, even when the user emptied the list.
    tool.removeAllAction();
    // An empty list alone does not bring the seeds back, because the flag decides.
    tool.loadOpenAndExportControls();
    EXPECT_TRUE(storedList().empty());
}

TEST_F(OpenWith, TheListHoldsAHundredApplications)
{
    // The entries are real files because loading validates the list and would drop paths that lead
    // to no application.
    OpenWithAppList hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(
            { tree.add(QStringLiteral("Applications/app-%1.desktop").arg(i),
                  testsupport::desktopEntry("App " + QByteArray::number(i), "true %f")),
                false });
    storeList(hundred);
    tool.loadOpenAndExportControls();
    ASSERT_EQ(applicationTable()->model()->rowCount(), 100);

    // The choose-application panel adds a new one: the oldest goes, the new one is chosen.
    alerts.panelAnswers = { { desktop.recorder } };
    panel().addApplicationButton()->setEnabled(true);
    tool.addApplicationButtonAction();
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].message, QStringLiteral("Choose an application:"));
    EXPECT_EQ(alerts.panels[0].bundleExtensions, QStringList { "app" });
    const OpenWithAppList after = storedList();
    ASSERT_EQ(after.size(), 100u);
    // The first of the hundred was dropped to make room, so the second is now in front and the
    // recorder is in row 99.
    EXPECT_EQ(after.front().path, hundred[1].path);
    EXPECT_EQ(after.back(), (OpenWithEntry { desktop.recorder, true }));
    EXPECT_EQ(applicationTable()->model()->rowCount(), 100);
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 99 });
    // The test started in default mode, so adding an application also switches to list mode.
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    EXPECT_EQ(preference("postAppCount"), 100);

    // One already listed is selected, nothing dropped; what is no application is refused.
    alerts.panelAnswers = { { hundred[5].path }, { tree.addFolder("Applications/Plain.app") } };
    tool.addApplicationButtonAction();
    tool.addApplicationButtonAction();
    EXPECT_EQ(storedList().size(), 100u);
    // hundred[5] moved up one row when the oldest entry was dropped. The refused folder afterwards
    // leaves this choice alone and causes the only beep.
    EXPECT_EQ(SelectedOpenWithRow(storedList()), 4);
    EXPECT_EQ(alerts.beeps, 1);
}

TEST_F(OpenWith, ContextMenuRemoveAndRemoveAll)
{
    storeList(
        { { desktop.recorder, false }, { desktop.preview, false }, { desktop.photoshop, false } });
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    // Item 2 removes the chosen entry and item 3 removes all of them.
    const QList<QAction*> items = panel().openWithContextMenu()->actions();
    QTableView* table = applicationTable();

    // A right click on a row makes it the one selected; below the rows, none is.
    tool.menuNeedsUpdate(table->visualRect(table->model()->index(2, 1)).center());
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 2 });
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled());
    EXPECT_EQ(SelectedOpenWithRow(storedList()), 2);
    // With more than four row heights available, a point two pixels above the bottom edge is
    // certain to lie below the three rows.
    ASSERT_GT(table->viewport()->height(), 4 * OpenWithApplicationCells::kRowHeight);
    tool.menuNeedsUpdate(QPoint(5, table->viewport()->height() - 2));
    EXPECT_TRUE(selectedTableRows().empty());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled());

    // The click below the rows cleared the choice, so a row has to be chosen again before removal
    // can do anything.
    tool.menuNeedsUpdate(table->visualRect(table->model()->index(1, 1)).center());
    EXPECT_TRUE(panel().removeButton()->isEnabled());
    items[2]->trigger();
    EXPECT_EQ(storedList(),
        (OpenWithAppList { { desktop.recorder, false }, { desktop.photoshop, false } }));
    EXPECT_EQ(preference("postAppCount"), 2);
    // The removed entry was the chosen one and its neighbor does not take over, so nothing is left
    // to remove.
    EXPECT_FALSE(panel().removeButton()->isEnabled());

    items[3]->trigger();
    EXPECT_TRUE(storedList().empty());
    EXPECT_EQ(preference("postAppCount"), 0);
    // Emptying the list must leave the table in single selection.
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    tool.menuNeedsUpdate(QPoint(5, 5));
    // With no entries left, a click anywhere in the table finds nothing to remove.
    EXPECT_FALSE(items[3]->isEnabled());
}

TEST_F(OpenWith, ModesAndTheDefaultApplicationOfTheSelectedPicture)
{
    load({ picture(1, 0, true, desktop.recorder) });
    storeList({ { desktop.preview, true } });
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    EXPECT_TRUE(applicationTable()->isEnabled());
    // In list mode the button is disabled although the picture's application is known.
    EXPECT_FALSE(panel().addDefaultApplicationButton()->isEnabled());
    EXPECT_EQ(panel().openButton()->text(), QStringLiteral("Open 1 Picture"));

    // Default mode: the list's choice is cleared and the table given up.
    panel().openWithMatrix()->button(0)->click();
    EXPECT_EQ(preference("openWithType"), kOpenWithDefaultApplication);
    EXPECT_FALSE(applicationTable()->isEnabled());
    EXPECT_TRUE(selectedTableRows().empty());
    EXPECT_EQ(storedList(), (OpenWithAppList { { desktop.preview, false } }));
    EXPECT_TRUE(panel().addDefaultApplicationButton()->isEnabled());
    EXPECT_EQ(panel().defaultApplicationName()->text(), QStringLiteral("Recorder"));

    // Adding the picture's default application chooses it in list mode.
    panel().addDefaultApplicationButton()->click();
    EXPECT_EQ(
        storedList(), (OpenWithAppList { { desktop.preview, false }, { desktop.recorder, true } }));
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 1 });

    // Without a picture there is no default application to add.
    load({});
    // Called directly, so the action itself has to notice that no picture is selected. The alert
    // has no informative text, which is why the recorded line ends after the separator.
    tool.addDefaultApplicationButtonAction();
    EXPECT_EQ(alerts.alerts, QStringList { kAddDefaultApplicationErrorAlert + " | " });
    EXPECT_EQ(storedList().size(), 2u);
    EXPECT_EQ(panel().openButton()->text(), QStringLiteral("Open"));
    EXPECT_EQ(panel().defaultApplicationName()->text(), QStringLiteral("[No selection]"));
}

TEST_F(OpenWith, OtherFromTheMainListAddsThenOpens)
{
    const picinfo ok = picture(1, 0, true);
    load({ ok });
    tool.loadOpenAndExportControls();
    // The first panel is answered with the recorder and the second is cancelled.
    alerts.panelAnswers = { { desktop.recorder }, {} };
    actions.tools.openExport.openWithOther();
    // The one action both adds the chosen application and opens the selected picture with it.
    EXPECT_EQ(launchesOf(desktop.launches, 1), (std::vector<QStringList> { { ok.posixPath } }));
    EXPECT_EQ(storedList(), (OpenWithAppList { { desktop.recorder, true } }));

    // Cancelled: nothing added, nothing opened.
    desktop.launches.clear();
    // The records were emptied just before, so a start seen after this call could only come from
    // the cancelled panel.
    actions.tools.openExport.openWithOther();
    EXPECT_EQ(storedList().size(), 1u);
    EXPECT_TRUE(desktop.launches.launches().empty());
}
