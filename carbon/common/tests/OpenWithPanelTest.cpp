// The open-with panel over the formats project: the list loaded from the record (a gone
// application pruned), the chooser, the default application of the selection, and the
// selected pictures opened in recording desktop applications with either choice.
#include "carbon/common/OpenWithPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogActions.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithList.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "carbon/v5/PictureRecord.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::HostedOrvella5;
using test::whileDialogShows;
using testsupport::LaunchRecords;
using xtkit::XTOp;

// Uses EXPECT_ because an ASSERT_ needs a function returning void; on an error the spec is still
// returned and the failure names the path.
FSSpec specAt(const QString& path)
{
    FSSpec spec;
    EXPECT_EQ(FSSpecForPath(path, &spec), noErr) << path.toStdString();
    return spec;
}

// The files each launch was given, sorted.
QStringList opened(const std::vector<QStringList>& launches)
{
    // The command ends in %f, so the picture is the last argument of each launch. The launches are
    // separate processes that may finish in either order, hence the sort.
    QStringList files;
    for (const QStringList& arguments : launches)
        files.append(arguments.last());
    files.sort();
    return files;
}

// Takes the names from the accessible text of the first column, top row first.
QStringList rows(const QTreeWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->data(0, Qt::AccessibleTextRole).toString();
    return texts;
}

// The order of the members matters, as they are initialised from top to bottom: the recorder and
// the record folders need the tree, and the two applications need the recorder and their own
// records. The tree is also destroyed last.
struct Fixture {
    testsupport::FixtureTree tree;
    QString recorder = testsupport::addRecorder(tree);
    LaunchRecords viewerLaunches { tree.addFolder("records/viewer") };
    LaunchRecords otherLaunches { tree.addFolder("records/other") };
    QString viewer = application("viewer", "Viewer", viewerLaunches);
    QString other = application("other", "Other Viewer", otherLaunches);

    // Writes a desktop entry whose command runs the recorder into the given records, and returns
    // the entry's path. %f takes a single file, so two pictures make two launches.
    QString application(const QString& id, const QByteArray& name, const LaunchRecords& records)
    {
        return tree.add("apps/" + id + ".desktop",
            testsupport::desktopEntry(
                name, testsupport::recorderCommand(recorder, records) + " %f"));
    }
};

TEST(Orvella5OpenWithPanel, ListChooserAndLaunches)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    Fixture fx;
    // Has to exist while specAt looks it up for the stored list. It is deleted right after the
    // write, which leaves a record naming an application that is no longer on disk.
    const QString gone = fx.application("gone", "Gone", fx.otherLaunches);
    {
        // All of this is stored before the dialog opens, because the panel loads its list from the
        // record. The setting's bit is or-ed in so that the other bits stay as they were.
        PrefBytes prefs = UserPrefs();
        prefs.setInteger(PrefItem::settings, prefs.integer(PrefItem::settings) | (1 << 3));
        prefs.setInteger(PrefItem::currentPanel, 0);
        ASSERT_TRUE(
            WriteOpenWithEntries(prefs, { { specAt(gone), false }, { specAt(fx.viewer), true } }));
        QFile::remove(gone);
    }
    // The first function opens the dialog and the second runs against its window. A failed ASSERT_
    // in the second leaves only that function, so the checks after it are skipped.
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* area = window.findChild<QStackedWidget*>("item200");
            ASSERT_NE(area, nullptr);
            QWidget* panel = area->widget(0);
            ASSERT_NE(panel, nullptr);
            // The null pointer passed in carries nothing but the widget type for the template. The
            // search starts at the panel and not at the window, since item numbers repeat between
            // pages.
            const auto item = [panel]<class T>(T*, int id) {
                return panel->findChild<T*>(QStringLiteral("item%1").arg(id));
            };
            auto* applications = item((QTreeWidget*)nullptr, openWithItem::Applications);
            auto* eachDefault = item((QRadioButton*)nullptr, openWithItem::EachDefault);
            auto* chosen = item((QRadioButton*)nullptr, openWithItem::Chosen);
            auto* open = item((QPushButton*)nullptr, openWithItem::Open);
            auto* add = item((QPushButton*)nullptr, openWithItem::Add);
            auto* remove = item((QPushButton*)nullptr, openWithItem::Remove);
            auto* addDefault = item((QPushButton*)nullptr, openWithItem::AddDefault);
            auto* defaultName = item((QLabel*)nullptr, openWithItem::DefaultApplication);
            // Checked together before the first use, as findChild gives null for a wrong number or
            // a wrong widget type.
            ASSERT_TRUE(applications && eachDefault && chosen && open && add && remove && addDefault
                && defaultName);

            // The gone application pruned, the count following; the standard applications
            // (none in this system's Applications folder) offered once; the default choice
            // clears the chosen entry.
            EXPECT_EQ(rows(*applications), QStringList { "Viewer" });
            // A row draws its application's icon (found off the main thread; the row repaints
            // once it is in) left of its name, where the row is otherwise plain.
            const QRect icon = applications->visualItemRect(applications->topLevelItem(0))
                                   .intersected(QRect(4, 0, 22, 1000));
            // Compares each pixel with the region's top left one, so a single differing pixel
            // counts as an icon. The list is grabbed anew on each call, which lets the wait below
            // notice the later repaint.
            const auto drawsIcon = [&] {
                const QImage drawn = applications->viewport()->grab().toImage().copy(icon);
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (drawn.pixel(x, y) != drawn.pixel(0, 0))
                            return true;
                return false;
            };
            EXPECT_TRUE(testsupport::waitUntil(drawsIcon)) << "the icon drawn";
            // Two entries were stored, so the pruning has reached the settings and not just the
            // rows shown.
            EXPECT_EQ(Setting(PrefItem::openWithCount), 1);
            EXPECT_EQ(Setting(PrefItem::addStandardApplications), 0);
            EXPECT_TRUE(eachDefault->isChecked());
            EXPECT_FALSE(chosen->isChecked());
            EXPECT_FALSE(ChosenApplicationRow(ReadOpenWithEntries(DialogSettings())));
            EXPECT_EQ(defaultName->text(), "<No selection>");
            EXPECT_FALSE(open->isEnabled());

            // Three selected pictures: the second missing, so two open.
            auto& display = PicLists<v5::picinfo>().display;
            // Rows 0 to 2 are indexed below, so fewer than three pictures must end the checks
            // here.
            ASSERT_GE(display.count(), 3);
            QStringList pictures;
            auto* list = window.findChild<QTreeWidget*>("item5");
            for (int row = 0; row < 3; ++row) {
                // A reference into the display list itself, so the panel's code sees what is set
                // here.
                v5::picinfo& record = display[row];
                pictures << fx.tree.add(QStringLiteral("pictures/p%1.tif").arg(row), "x");
                record.fileReference.path = pictures.last().toStdString();
                // Makes Viewer the default application of all three pictures, whatever the project
                // held.
                record.application = specAt(fx.viewer);
                record[v5::kApplication].state = kCellValid;
                record[v5::kApplication].value[0] = 0;
                record[v5::kDiskFile].value[0] = v5::kFileReached;
                // The file of row 1 exists on disk like the others. It is the link status alone
                // that keeps it from being opened.
                record[v5::kLinkStatus].value[0] = row == 1 ? XT_CARBON_MISSING : XT_CARBON_OK;
                list->topLevelItem(row)->setSelected(true);
            }
            // The records were changed directly, so the buttons and the name have to be brought up
            // to date by hand, with the main dialog as the current one during the call.
            const auto updateButtons = [] {
                const CurrentDialog main(g_orvelladlgid);
                UpdateButtonStatus();
            };
            updateButtons();
            EXPECT_EQ(defaultName->text(), "<Multiple selection>");
            EXPECT_TRUE(open->isEnabled());
            EXPECT_FALSE(addDefault->isEnabled());
            // Already in the sorted order that opened() gives, p0 before p2.
            const QStringList expected { pictures[0], pictures[2] };
            open->click();
            // Comes before each look at the records or the alerts, so that the launches begun by
            // the click are dealt with first.
            FinishDocumentLaunches();
            EXPECT_EQ(opened(fx.viewerLaunches.waitForLaunches(2)), expected);

            // The chosen application without a chosen entry: the note, nothing opens.
            testsupport::ScriptedAlerts alerts;
            chosen->click();
            EXPECT_TRUE(chosen->isChecked());
            EXPECT_FALSE(eachDefault->isChecked());
            // The click on the radio button is stored at once, without waiting for the dialog to
            // close.
            EXPECT_EQ(Setting(PrefItem::openWithChoice), 1);
            open->click();
            FinishDocumentLaunches();
            // One note for the whole attempt although two pictures could be opened; a chosen
            // application that is gone gives one per picture, as further down.
            EXPECT_EQ(alerts.messages(), QStringList { "No application." });
            EXPECT_EQ(alerts.beeps, 1);

            // One picked in the chooser becomes the chosen one; both pictures open in it.
            alerts.chosen.push_back({ fx.other });
            // The chooser takes its answer while the click is handled, so the answer has to be
            // queued before it.
            add->click();
            ASSERT_EQ(alerts.panels.size(), 1u);
            EXPECT_EQ(alerts.panels[0].message, "Choose an application to open the pictures with:");
            EXPECT_EQ(rows(*applications), (QStringList { "Viewer", "Other Viewer" }));
            EXPECT_TRUE(applications->topLevelItem(1)->isSelected());
            open->click();
            FinishDocumentLaunches();
            EXPECT_EQ(opened(fx.otherLaunches.waitForLaunches(2)), expected);
            // The records keep earlier launches, so the two from the first click are still
            // counted, and a picture wrongly sent to Viewer would make it three.
            EXPECT_EQ(fx.viewerLaunches.launches().size(), 2u) << "the default's as before";

            // A click on the list's other row chooses it; of several rows the first.
            applications->topLevelItem(0)->setSelected(true);
            // Other Viewer was chosen in row 1, so selecting row 0 has to move the stored flag as
            // well as the highlight.
            EXPECT_EQ(ChosenApplicationRow(ReadOpenWithEntries(DialogSettings())), 0u);
            EXPECT_FALSE(applications->topLevelItem(1)->isSelected()) << "one row shows chosen";

            // Removing without a selected row beeps; removing the last row chooses the one
            // before it.
            applications->clearSelection();
            // One beep has already been counted above, so the check is made against the count at
            // this point.
            const int beeps = alerts.beeps;
            remove->click();
            EXPECT_EQ(alerts.beeps, beeps + 1);
            // Selecting the row is what marks it for removal. Row 1 is the last, so the choice
            // falls back to row 0.
            applications->topLevelItem(1)->setSelected(true);
            remove->click();
            EXPECT_EQ(rows(*applications), QStringList { "Viewer" });
            EXPECT_TRUE(applications->topLevelItem(0)->isSelected());
            EXPECT_EQ(Setting(PrefItem::openWithCount), 1);

            // The chosen application gone at launch: one note per picture.
            QFile::remove(fx.viewer);
            // Drops the earlier notes, so that the messages below belong to this launch alone.
            // Viewer was deleted after the list was pruned, so it is still listed and chosen, and
            // pictures 0 and 2 each fail.
            alerts.alerts.clear();
            open->click();
            FinishDocumentLaunches();
            EXPECT_EQ(alerts.messages(),
                (QStringList { "Cannot open these pictures.", "Cannot open these pictures." }));

            // One picture whose application is unknown.
            for (int row = 1; row < 3; ++row)
                list->topLevelItem(row)->setSelected(false);
            // With rows 1 and 2 deselected only the first picture counts. Its application value
            // was 0 while the application was known.
            display[0][v5::kApplication].value[0] = 1;
            updateButtons();
            EXPECT_EQ(defaultName->text(), "<Unknown Application>");
            EXPECT_FALSE(addDefault->isEnabled());
            // The list's application is still the choice in force, and Open stays enabled although
            // the picture's default is unknown.
            EXPECT_TRUE(open->isEnabled());

            // Lets the pending repaints happen first, so that the saved picture shows the current
            // state.
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella5-open-with-panel.png"));

            // Wider, the close picture keeps to the panel's right edge.
            auto* close = panel->findChild<QWidget*>("item14");
            ASSERT_NE(close, nullptr);
            window.resize(window.width() + 200, window.height());
            // The resize reaches the panel's items through events, so the position is read only
            // after they are handled.
            QApplication::processEvents();
            // QRect::right() is one less than the true edge. In an area 400 wide the item must
            // have right() 397, which leaves two pixels free.
            EXPECT_EQ(close->geometry().right() + 1, area->width() - 2);
        });
}

} // namespace
} // namespace carbon
