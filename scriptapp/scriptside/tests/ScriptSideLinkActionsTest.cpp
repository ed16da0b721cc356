// The link, update and move pop-downs end to end beside the simulated InDesign hosted in the
// test's process: what InDesign links afterwards, what is on the disk, and what the user is
// told, for replace, update, locate, link to folder, move, copy and collect.
#include "platform/appkit/QtAlertService.h"
#include "scriptapp/bridge/PictureChooser.h"
#include "scriptapp/bridge/UserActions.h"
#include "scriptapp/scriptside/tests/HostedExampleFixture.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

namespace scriptapp::scriptside {
namespace {

// Base of the tests below: it selects graphics by id, chooses pop-down items as a user would, and
// reads back links, statuses and alerts. Ids are used rather than rows because a relink can
// re-sort the list.
class ScriptSideLinks : public HostedExample {
protected:
    void SetUp() override
    {
        // Both folders are made before the base class's SetUp, which builds the volume table from
        // volumes(), so the folder named there already exists.
        tree.addFolder("other/");
        out = tree.addFolder("out");
        HostedExample::SetUp();
    }
    std::vector<filemanager::Volume> volumes() override
    {
        // The folder lies inside the fixture's own folder but is listed as a volume of its own. A
        // move from work/ to other/ therefore crosses volumes, while one to out/ does not.
        auto all = HostedExample::volumes();
        all.push_back({ tree.path("other"), QStringLiteral("Other"), QStringLiteral("tmpfs") });
        return all;
    }

    QString picture(const QString& name) { return tree.path("work/pictures/" + name); }
    // A picture file the host can link, made from one of the example's.
    QString copyOfPicture(const QString& from, const QString& to)
    {
        const QString path = tree.path(to);
        // Dropping the last part of the path leaves the folder, so "new/first.tif" gives "new". It
        // has to exist first, since QFile::copy creates no folders.
        tree.addFolder(to.section(u'/', 0, -2));
        EXPECT_TRUE(QFile::copy(picture(from), path)) << to.toStdString();
        return path;
    }

    // The full-list record of the graphic.
    picinfo graphic(SInt32 id)
    {
        // Searches the full list, so the answer does not depend on what the table displays. An
        // unknown id marks the test as failed but still returns an empty record, and the test goes
        // on.
        for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row) {
            if (G_FULLPICLIST.record(row).firstKeyID == id)
                return G_FULLPICLIST.record(row);
        }
        ADD_FAILURE() << "no graphic " << id;
        return {};
    }
    QString linkOf(SInt32 id) { return QString::fromUtf8(graphic(id).posixPath); }
    QStringList linksOf(std::initializer_list<SInt32> ids)
    {
        QStringList links;
        for (const SInt32 id : ids)
            links.append(linkOf(id));
        return links;
    }
    SInt32 statusOf(SInt32 id) { return SInt32(graphic(id).cells[kCellStatus].value); }
    void selectGraphics(std::initializer_list<SInt32> ids)
    {
        // The rows are gathered in display order, whatever the order of the ids.
        std::vector<int> rows;
        for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row) {
            for (const SInt32 id : ids) {
                if (G_DISPLAYPICLIST.record(row).firstKeyID == id)
                    rows.push_back(row);
            }
        }
        // Catches an id that is not displayed. In a helper the assertion ends only the helper, so
        // the calling test goes on with its old selection.
        ASSERT_EQ(rows.size(), ids.size());
        select(rows);
    }
    // The pop-down's item as the user chooses it: the action's parameter is its number - 2.
    void choose(const char* popDown, int parameter)
    {
        // Parameter 0 is item 2 of the pop-down, so choose(kMove, 3) picks item 5.
        control<osa::PopUpButton>(popDown).userChoose(parameter + 2);
    }
    QStringList alertMessages()
    {
        QStringList messages;
        for (const appkit::AlertRequest& alert : alerts.alerts)
            messages.append(alert.message);
        return messages;
    }
    QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty and raises no failure here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char* kLink = "MAINWAP_ITEM_LINKPOPDOWNBUTTON";
    static constexpr const char* kUpdate = "MAINWAP_ITEM_UPDATEPOPDOWNBUTTON";
    static constexpr const char* kMove = "MAINWAP_ITEM_MOVEPOPDOWNBUTTON";
    // The example's graphics: harbour.jpg placed three times, forest.jpg modified, boats.jpg
    // missing, poster.tif and logo.png.
    static constexpr SInt32 kHarbour1 = 241, kHarbour2 = 245, kHarbour3 = 310;
    static constexpr SInt32 kForest = 250, kBoats = 255, kPoster = 260, kLogo = 270;
    QString out;
};

TEST_F(ScriptSideLinks, ReplaceRelinksTheOtherOccurrencesOnlyWhenAskedTo)
{
    const QString first = copyOfPicture("poster.tif", "new/first.tif");
    const QString second = copyOfPicture("poster.tif", "new/second.tif");
    const QString harbour = picture("harbour.jpg");

    selectGraphics({ kHarbour1 });
    alerts.panelAnswers = { { first } };
    alerts.alertAnswers = { 1 }; // Cancel
    choose(kLink, 0);
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].message, "Replace 'harbour.jpg':");
    EXPECT_EQ(alerts.panels[0].actionButton, "Replace");
    EXPECT_EQ(alertMessages(), QStringList { "Replace all picture occurrences as well?" });
    EXPECT_EQ(alerts.alerts[0].buttons.value(0), "Replace All Occurrences");
    // After Cancel only the selected graphic has changed: 241 links first.tif, while 245 and 310
    // still link harbour.jpg.
    EXPECT_EQ(
        linksOf({ kHarbour1, kHarbour2, kHarbour3 }), QStringList({ first, harbour, harbour }));
    EXPECT_EQ(statusOf(kHarbour1), kStatusOK);

    // 245 and 310 still share harbour.jpg, so they are the occurrences replaced together this
    // time. 241 links first.tif by now and must stay as it is.
    selectGraphics({ kHarbour2 });
    alerts.panelAnswers = { { second } };
    choose(kLink, 0); // OK
    EXPECT_EQ(linksOf({ kHarbour1, kHarbour2, kHarbour3 }), QStringList({ first, second, second }));
    EXPECT_TRUE(g_replaceall);
    EXPECT_EQ(firstSelected().firstKeyID, kHarbour2) << "the selection kept over the re-sort";

    // A cancelled chooser changes nothing.
    choose(kLink, 0);
    EXPECT_EQ(linksOf({ kHarbour1, kHarbour2, kHarbour3 }), QStringList({ first, second, second }));
}

TEST_F(ScriptSideLinks, UpdateShowsTheChooserForTheMissingPictureAloneAndACancelEndsTheWalk)
{
    const QString found = copyOfPicture("harbour.jpg", "found/boats.jpg");
    const QString poster = picture("poster.tif");
    ASSERT_EQ(statusOf(kForest), kStatusModified);
    // The fixture sorts by name ascending, so the walk meets boats.jpg, forest.jpg and poster.tif
    // in that order.
    selectGraphics({ kBoats, kForest, kPoster });

    choose(kUpdate, 0); // the chooser cancelled at boats.jpg, the first by name
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].message, "Locate missing picture 'boats.jpg':");
    EXPECT_EQ(alerts.panels[0].actionButton, "Link");
    EXPECT_EQ(statusOf(kBoats), kStatusMissing);
    EXPECT_EQ(statusOf(kForest), kStatusModified) << "the rest of the walk skipped";

    // The same three pictures are still selected. With boats.jpg answered, the walk gets past it
    // and updates forest.jpg without asking.
    alerts.panelAnswer = { found };
    choose(kUpdate, 0);
    // The count runs over both walks: one chooser from the cancelled walk and one from this.
    EXPECT_EQ(alerts.panels.size(), 2u) << "no chooser for the modified and the OK picture";
    EXPECT_EQ(linkOf(kBoats), found);
    EXPECT_EQ(statusOf(kBoats), kStatusOK);
    EXPECT_EQ(statusOf(kForest), kStatusOK);
    EXPECT_EQ(linkOf(kPoster), poster);
    EXPECT_TRUE(alerts.alerts.empty()) << alertMessages().join(" | ").toStdString();
}

// poster.tif and logo.png are missing too: their files are in the folder with boats.jpg.
class ScriptSideLocate : public ScriptSideLinks {
protected:
    void beforeOpening() override
    {
        // The files are moved away before InDesign opens the document, so the links to them are
        // already broken when the list is first loaded.
        tree.addFolder("found");
        for (const char* name : { "poster.tif", "logo.png" })
            ASSERT_TRUE(QFile::rename(picture(name), tree.path("found/") + name));
        // boats.jpg has no file in the example, so a copy of harbour.jpg takes its name here.
        found = copyOfPicture("harbour.jpg", "found/boats.jpg");
    }
    QString found;
};

TEST_F(ScriptSideLocate, TheOtherMissingPicturesOfTheFolderFollowAfterOneQuestion)
{
    ASSERT_EQ(statusOf(kPoster), kStatusMissing);
    const QString question
        = QStringLiteral("Other missing pictures are located in this folder. Update their links "
                         "as well?");

    selectGraphics({ kBoats });
    alerts.panelAnswers = { { found } };
    // Cancel turns down only the other pictures: boats.jpg keeps the link just chosen, while
    // poster.tif and logo.png stay missing.
    alerts.alertAnswers = { 1 }; // Cancel
    choose(kUpdate, 0);
    EXPECT_EQ(alertMessages(), QStringList { question });
    EXPECT_EQ(statusOf(kBoats), kStatusOK);
    EXPECT_EQ(statusOf(kPoster), kStatusMissing);
    EXPECT_EQ(statusOf(kLogo), kStatusMissing);

    // Alerts add up over the calls, so they are cleared to count this round alone. boats.jpg is
    // linked by now, which leaves logo.png as the other missing picture in the folder.
    alerts.alerts.clear();
    selectGraphics({ kPoster });
    alerts.panelAnswers = { { tree.path("found/poster.tif") } };
    choose(kUpdate, 0);
    EXPECT_EQ(alertMessages(), QStringList { question }) << "one question for both";
    EXPECT_EQ(linksOf({ kPoster, kLogo }),
        QStringList({ tree.path("found/poster.tif"), tree.path("found/logo.png") }));
    EXPECT_EQ(statusOf(kLogo), kStatusOK);
}

TEST_F(ScriptSideLinks, LinkToFolderTakesOnlyRegularFilesOfTheWholeNameAndNamesTheOthers)
{
    const QString folder = tree.addFolder("linkdir");
    const QString harbour = copyOfPicture("harbour.jpg", "linkdir/harbour.jpg");
    tree.addFolder("linkdir/poster.tif"); // a folder of the name is no file to link
    // One picture for each case: harbour.jpg has a file in linkdir, poster.tif meets only a folder
    // of its name, and logo.png meets nothing. One link changes and two names are reported.
    selectGraphics({ kHarbour1, kPoster, kLogo });

    alerts.panelAnswer = { folder };
    choose(kLink, 3);
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].message, "Choose a folder to link the selected pictures:");
    EXPECT_EQ(linkOf(kHarbour1), harbour);
    EXPECT_EQ(linkOf(kHarbour2), picture("harbour.jpg")) << "only the selected occurrence";
    EXPECT_EQ(linkOf(kPoster), picture("poster.tif"));
    ASSERT_EQ(alertMessages(), QStringList { "Some pictures could not be relinked, including:" });
    // The names come in the list's order by name, not in the order the ids were given above.
    EXPECT_EQ(alerts.alerts[0].informativeText, "logo.png, poster.tif");
    EXPECT_EQ(alerts.beeps, 1);
}

TEST_F(ScriptSideLinks, MoveTakesEachFileOnceWithEveryOccurrenceAndNeverLeavesTheVolume)
{
    // 241 and 245 share one file, so it must be moved once and not looked for again at the second
    // of them. 310 is not selected but has to follow, or its link would break. boats.jpg has no
    // file to move and is passed over without an alert.
    selectGraphics({ kHarbour1, kHarbour2, kPoster, kBoats });
    alerts.panelAnswer = { out };
    choose(kMove, 0);
    EXPECT_EQ(
        alerts.panels.at(0).message, "Choose a folder to move the selected pictures and relink:");
    EXPECT_TRUE(alerts.alerts.empty()) << alertMessages().join(" | ").toStdString();
    const QString moved = out + "/harbour.jpg";
    EXPECT_TRUE(QFile::exists(moved));
    EXPECT_FALSE(QFile::exists(picture("harbour.jpg")));
    EXPECT_EQ(linksOf({ kHarbour1, kHarbour2, kHarbour3 }), QStringList({ moved, moved, moved }));
    EXPECT_EQ(linkOf(kPoster), out + "/poster.tif");
    EXPECT_EQ(statusOf(kPoster), kStatusOK);

    // logo.png now meets a destination on the other volume: the move is refused with an alert and
    // the file stays where it was.
    selectGraphics({ kLogo });
    alerts.panelAnswer = { tree.path("other") };
    choose(kMove, 0);
    EXPECT_EQ(alertMessages(),
        QStringList {
            "Cannot move/copy “logo.png” because is not located on same volume as destination "
            "folder." });
    EXPECT_TRUE(QFile::exists(picture("logo.png")));
}

TEST_F(ScriptSideLinks, CopyNeverReplacesAndRelinksToTheCopiesWhileCollectRelinksNothing)
{
    // The known contents show later that the file already in the folder was not overwritten.
    tree.add("out/poster.tif", "kept");
    selectGraphics({ kHarbour1, kPoster });
    alerts.panelAnswer = { out };
    choose(kMove, 2);
    EXPECT_EQ(alertMessages(),
        QStringList { "Cannot move/copy “poster.tif” because a file with that name already "
                      "exists in destination folder." });
    EXPECT_EQ(contentsOf(out + "/poster.tif"), "kept");
    const QString copy = out + "/harbour.jpg";
    // A copy leaves the original in place, so the two can be compared. All three occurrences go to
    // the copy, though only 241 was selected.
    EXPECT_EQ(contentsOf(copy), contentsOf(picture("harbour.jpg")));
    EXPECT_EQ(linksOf({ kHarbour1, kHarbour2, kHarbour3 }), QStringList({ copy, copy, copy }));

    alerts.alerts.clear();
    const QString collected = tree.addFolder("collected");
    // Collecting copies the files but leaves the links on the originals. boats.jpg has no file to
    // copy, and that raises no alert.
    selectGraphics({ kPoster, kLogo, kBoats });
    alerts.panelAnswer = { collected };
    choose(kMove, 3);
    EXPECT_TRUE(alerts.alerts.empty()) << alertMessages().join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(collected + "/poster.tif"));
    EXPECT_TRUE(QFile::exists(collected + "/logo.png"));
    EXPECT_EQ(
        linksOf({ kPoster, kLogo }), QStringList({ picture("poster.tif"), picture("logo.png") }));
}

TEST_F(ScriptSideLinks, AMoveOrCopyInDesignDoesNotRelinkIsUndone)
{
    for (const auto fault :
        { sim::indesign::LinkFault::refused, sim::indesign::LinkFault::ignored }) {
        SCOPED_TRACE(int(fault));
        // Only the relink of the third occurrence fails.
        host.application().setLinkFaultRule([fault](sim::indesign::LinkRequest request,
                                                sim::indesign::GraphicId id, const QString&) {
            // 310 is not selected; it is reached because a move or copy takes every occurrence
            // along. The relinks of 241 and 245 meet no fault, so undoing has to restore links as
            // well as the file.
            return request == sim::indesign::LinkRequest::relink && id == kHarbour3
                ? fault
                : sim::indesign::LinkFault::none;
        });
        // Mode 0 moves and mode 2 copies. Each round must put everything back, since the next one
        // again needs harbour.jpg in work/pictures and none in out.
        for (const int mode : { 0, 2 }) {
            alerts.alerts.clear();
            selectGraphics({ kHarbour1 });
            alerts.panelAnswer = { out };
            choose(kMove, mode);
            EXPECT_TRUE(QFile::exists(picture("harbour.jpg")));
            EXPECT_FALSE(QFile::exists(out + "/harbour.jpg"));
            const QString harbour = picture("harbour.jpg");
            EXPECT_EQ(linksOf({ kHarbour1, kHarbour2, kHarbour3 }),
                QStringList({ harbour, harbour, harbour }));
            ASSERT_EQ(alertMessages(), QStringList { "InDesign did not relink the picture." });
            EXPECT_EQ(alerts.alerts[0].informativeText,
                mode == 0 ? "“harbour.jpg” was moved back." : "The copy was removed.");
        }
    }
}

// The helpers' fixed ids belong to the other document, and a relink in this one changes ids, so
// the test here finds its picture by name and follows it through the selection.
class ScriptSideNewIDs : public ScriptSideLinks {
protected:
    int documentToOpen() override { return 1; }
};

TEST_F(ScriptSideNewIDs, APictureInDesignGivesANewIdStaysSelected)
{
    const QString poster = copyOfPicture("poster.tif", "new/poster 2.tif");
    const std::vector<int> harbour = rowsNamed(QStringLiteral("harbour.jpg"));
    ASSERT_EQ(harbour.size(), 1u);
    select(harbour);
    alerts.panelAnswer = { poster };
    choose(kLink, 0); // replace
    EXPECT_TRUE(alerts.alerts.empty()) << alertMessages().join(" | ").toStdString();
    ASSERT_EQ(CountSelectedRows(), 1);
    // The graphic had id 401 before the replacement. A different id with the new path shows that
    // the selection passed to the renumbered record.
    EXPECT_NE(firstSelected().firstKeyID, 401) << "renumbered";
    EXPECT_EQ(QString::fromUtf8(firstSelected().posixPath), poster);

    // Nothing is selected anew: embedding works on the row the replacement left selected.
    choose(kLink, 2); // embed
    ASSERT_EQ(CountSelectedRows(), 1);
    EXPECT_EQ(SInt32(firstSelected().cells[kCellStatus].value), kStatusEmbedded);
    // The engine's count and the table view's own selection are checked separately, as both have
    // to follow the new id.
    EXPECT_EQ(windows.pictureList().selection().size(), 1u);
}

// In the Qt file dialog as soon as it is up: the titles and states of its check boxes noted,
// the screenshot taken, then the first box switched off, every file shown, the path chosen.
void answerChooser(const QString& path, QStringList* boxes)
{
    // NavGetPicture returns only once the dialog is answered, so the answer has to come from a
    // timer started before that call. boxes is written from the timer and must stay alive while it
    // runs.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, path, boxes] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            const QList<QCheckBox*> checks = dialog->findChildren<QCheckBox*>();
            // An empty list marks the first tick that finds the dialog. The notes, the screenshot
            // and the clicks happen only then, because a second click would switch a box back.
            if (boxes->isEmpty()) {
                for (QCheckBox* check : checks)
                    boxes->append(QStringLiteral("%1 %2%3").arg(check->text(),
                        check->isChecked() ? "on" : "off", check->isEnabled() ? "" : " disabled"));
                dialog->grab().save(
                    testsupport::screenshotsFolder() + "/orvella31-picture-chooser.png");
                // The first box is the retain option and the last is "Show all files". The last
                // one's enabled state is noted after its click.
                checks.front()->click();
                checks.back()->click();
                *boxes << QStringLiteral("show all %1")
                              .arg(checks.back()->isEnabled() ? "enabled" : "disabled");
            }
            // Again at each tick until the dialog has listed the folder and takes the file.
            dialog->selectFile(path);
            // Called by name because QFileDialog declares accept as protected.
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
        // Reached when no file dialog is visible. If boxes is still empty the dialog has yet to
        // appear and polling goes on; if it is filled, the dialog was answered and the timer can
        // go. deleteLater is needed because the timer's own signal is being handled.
        if (!boxes->isEmpty()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

TEST_F(ScriptSideLinks, TheChooserShowsPicturesAndTheRelinkOptionsUnderItsBrowser)
{
    const QString notes = tree.add("new/notes.txt", "plain words");
    const QString poster = copyOfPicture("poster.tif", "new/poster 2.tif");
    std::vector<appkit::PanelCheckBox> boxes;
    const appkit::PanelRequest request
        = PictureChooserRequest(kReplacePicture, graphic(kHarbour1), boxes);
    EXPECT_TRUE(request.fileFilter(poster));
    EXPECT_FALSE(request.fileFilter(notes));
    // This path ends in .txt like the notes but names no file, so the ending alone is not what
    // gets the notes refused.
    EXPECT_TRUE(request.fileFilter(tree.path("new/gone.txt"))) << "what cannot be read is shown";
    EXPECT_EQ(request.accessoryHeight, 60);

    // A picture that links no file cannot take the other occurrences along; locating has one box.
    g_replaceall = true;
    // g_replaceall is switched on first, so the unchecked box shows that a picture without a
    // linked file overrides the remembered choice.
    PictureChooserRequest(kReplacePicture, graphic(290), boxes);
    EXPECT_FALSE(boxes.at(1).enabled || boxes.at(1).checked);
    EXPECT_EQ(PictureChooserRequest(kLocatePicture, graphic(kBoats), boxes).accessoryHeight, 30);
    // The same vector served the earlier requests, so a size of 1 also shows that each request
    // replaces the boxes instead of adding to them.
    EXPECT_EQ(boxes.size(), 1u);

    appkit::QtAlertService qt;
    InstallEngineAlertService(&qt);
    // Starts on so that the click on the first box leaves a visible change. g_replaceall is still
    // on from above, and its box is not clicked.
    g_retainattributes = true;
    QStringList shown;
    answerChooser(poster, &shown);
    QString chosen;
    const OSErr result = NavGetPicture(kReplacePicture, graphic(kHarbour1), chosen);
    // The recording service goes back in before the checks, because qt is local to this test and
    // the engine must not be left pointing at it.
    InstallEngineAlertService(&alerts);
    EXPECT_EQ(result, noErr);
    EXPECT_EQ(chosen, poster);
    // The first three entries give the boxes as they stood before the clicks; the fourth is the
    // state of "Show all files" after its click.
    EXPECT_EQ(shown,
        QStringList({ "Retain previous picture attributes on", "Replace all picture occurrences on",
            "Show all files off", "show all disabled" }));
    EXPECT_FALSE(g_retainattributes) << "the box's state kept when the user chose";
    EXPECT_TRUE(g_replaceall);
}

} // namespace
} // namespace scriptapp::scriptside
