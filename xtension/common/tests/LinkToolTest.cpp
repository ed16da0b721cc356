// The XTension's link tool against the simulated QuarkXPress in the test's process: every
// relink reaches the host as a relink of the box and counts only once the box, read again,
// links the new file.
#include "browser/core/BrowserActions.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/tools/links/XTRelinkAndUpdate.h"
#include "browser/tools/links/XTRelinks.h"
#include "browser/tools/links/XTSwap.h"
#include "browser/views/MainWindow.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/XTensionLinkRequests.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::test::callNames;

// Gives the two helpers below access to the preferences that the tool itself reads. Note that
// setGlobal takes the value before the key, while setPreference takes the key first.
struct Preferences : GlobalsAccess { };

void setPreference(const QString& key, const QVariant& value)
{
    Preferences().setGlobal(value, key);
}

QVariant preference(const QString& key)
{
    return Preferences().getGlobal(key);
}

// Every row builds its own project, so a fault set for one row cannot reach the next. The codes
// tell where a relink stopped: -3 and -1000 come back before the host is asked, -43 is the host's
// own answer, and kXTRelinkNotTaken follows an answer of success when the box read again still
// links the old file.
TEST(XTensionRelink, ResultsOfTheHostsAnswersEachCheckedByReadingTheBoxAgain)
{
    struct Case {
        const char* what;
        std::optional<std::pair<HostOp, Fault>> fault;
        QString newPath; // relative to the fixture; "-" for none
        qint64 result;
        bool relinkSent;
        QString alert; // the alert's message; empty for none
    };
    const std::vector<Case> cases {
        { "taken", {}, "new/other.png", 0, true, {} },
        { "no new path", {}, "-", -3, false, "Unknown error (-3)" },
        // The host makes an empty string of the path and would answer success: no relink.
        { "empty host string", { { HostOp::stringIsEmpty, Fault::answer(1) } }, "new/other.png", -3,
            false, "a.png (-3)" },
        { "no host string", { { HostOp::stringFromUTF16, Fault::error(-108) } }, "new/other.png",
            -1000, false, "a.png (-1000)" },
        { "no such file", {}, "new/absent.png", sim::quarkxpress::kFileNotFoundErr, true,
            "a.png (-43)" },
        // The host answers success but keeps the old link.
        { "success without relink", { { HostOp::filterRelink, Fault::empty() } }, "new/other.png",
            kXTRelinkNotTaken, true, "a.png (-2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkedProject project({ { 1, "old/a.png" } });
        const QString newPath = c.newPath == "-" ? QString() : project.tree.path(c.newPath);
        // The file is written just for the rows that name it; new/absent.png stays absent, which
        // is what makes the host answer -43.
        if (c.newPath == "new/other.png")
            writePicture(newPath);
        if (c.fault)
            project.host->faults().set(c.fault->first, c.fault->second);
        // Loading the project has already made host calls, so the log is emptied to hold those of
        // the relink alone.
        project.host->callLog().clear();

        EXPECT_EQ(project.nib().links().relinkPictureWithNewPath(project.record(1), newPath, true),
            c.result);
        const QStringList calls = callNames(*project.host);
        // Separates a relink refused beforehand from one that was sent and failed, which the
        // result code alone does not show to a reader of the table.
        EXPECT_EQ(calls.contains("xtfilter 36 relink box"), c.relinkSent)
            << calls.join('\n').toStdString();
        // After any failure both the host's box and the tool's own record must still name
        // old/a.png, so that the list never shows a link the document does not have.
        const QString expectedPath = c.result == 0 ? newPath : project.tree.path("old/a.png");
        EXPECT_EQ(project.hostPath(1), expectedPath);
        EXPECT_EQ(project.record(1).posixPath, expectedPath);
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(project.alerts.alerts.empty());
        } else {
            ASSERT_EQ(project.alerts.alerts.size(), 1u);
            EXPECT_EQ(project.alerts.alerts[0].informativeText, c.alert);
        }
    }
}

// The replacement file exists, so the refusal with -1 can come only from the picture itself, whose
// status is 20. The alert ends after the colon because there is no further text to add.
TEST(XTensionRelink, APictureWithoutADiskFileIsNeverSent)
{
    LinkedProject project({ { 1, "pasted", false, true } });
    const QString file = writePicture(project.tree.path("new/other.png"));
    ASSERT_EQ(project.record(1).status, 20);
    project.host->callLog().clear();
    EXPECT_EQ(project.nib().links().relinkPictureWithNewPath(project.record(1), file, true), -1);
    EXPECT_FALSE(callNames(*project.host).contains("xtfilter 36 relink box"));
    EXPECT_EQ(project.alerts.messages(), QStringList { "Cannot relink this picture: " });
}

// Box 1 alone is selected. Box 2 follows because it links the same file and linkReplaceAll is on,
// then search type 0 relinks missing pictures without asking from the folder of the new file. The
// alert counts that second step alone: boxes 3 and 4 make 2, and box 2 is not included.
TEST(XTensionRelink, ReplaceFromThePanelRelinksTheOccurrencesAndTheMissingPicturesBesideTheFile)
{
    LinkedProject project({ { 1, "old/a.png" }, { 2, "old/a.png" }, { 3, "gone/b.png", true },
        { 4, "gone/b.png", true } });
    const QString replacement = writePicture(project.tree.path("new/c.png"));
    writePicture(project.tree.path("new/b.png"));
    setPreference("linkOn", true);
    setPreference("linkRelinkAction", 0);
    setPreference("linkReplaceAll", true);
    setPreference("replaceFilePath", replacement);
    setPreference("replaceFileChosen", true);
    setPreference("otherMissingImagesSearchType", 0);
    setPreference("otherMissingImagesSearchSubfolders", false);
    // The preferences and the replacement file must be in place before this call, which takes the
    // panel's state from them and drops a chosen file that does not exist.
    project.nib().links().loadRelinkPanelControls();
    project.select({ 1 });
    project.nib().links().relinkButtonAction();

    for (qint64 box : { 1, 2 })
        EXPECT_EQ(project.hostPath(box), replacement) << box;
    // Both occurrences of the missing b.png follow the b.png found beside the new file.
    for (qint64 box : { 3, 4 })
        EXPECT_EQ(project.hostPath(box), project.tree.path("new/b.png")) << box;
    EXPECT_EQ(project.alerts.messages(), QStringList { "2 additional picture(s) were relinked." });
}

// Box 5 links found/x.png, so found is the folder where the search begins, and with subfolders on
// it goes down to found/sub. Search type 1 asks first; no button is scripted here, and the relink
// goes ahead. Boxes 1 and 2 link the same missing file and both get the one found, while box 3
// lost a different photo.png and keeps its link, hence the count of 2. The copy in .hidden is not
// used for any of them.
TEST(XTensionRelink, TheTreeSearchRelinksEveryOccurrenceOfAMissingFile)
{
    LinkedProject project({ { 1, "gone/photo.png", true }, { 2, "gone/photo.png", true },
        { 3, "elsewhere/photo.png", true }, { 5, "found/x.png" } });
    writePicture(project.tree.path("found/sub/photo.png"));
    writePicture(project.tree.path("found/sub/.hidden/photo.png"));
    setPreference("otherMissingImagesSearchType", 1);
    setPreference("otherMissingImagesSearchSubfolders", true);
    setPreference("searchFolderChosen", false);
    project.nib().links().checkForMissingPicturesInSameFolder(project.record(5));

    // One question, for the tree.
    ASSERT_EQ(project.alerts.alerts.size(), 2u);
    EXPECT_EQ(project.alerts.alerts[0].message,
        "Other missing pictures are located in this folder and/or subfolders. Update their links "
        "as well?");
    EXPECT_EQ(project.alerts.alerts[0].informativeText, "First missing picture: photo.png");
    EXPECT_EQ(project.alerts.alerts[1].message, "2 additional picture(s) were relinked.");
    for (qint64 box : { 1, 2 })
        EXPECT_EQ(project.hostPath(box), project.tree.path("found/sub/photo.png")) << box;
    // Another file of that name is needed for a picture that linked another photo.png.
    EXPECT_EQ(project.hostPath(3), project.tree.path("elsewhere/photo.png"));
}

// Covers the four search types with one missing picture whose file lies beside that of box 5. Type
// 0 relinks at once, 1 asks, 2 does nothing, and 3 does nothing while currentPanel is 1. The
// scripted answer 1 is the button that declines.
TEST(XTensionRelink, OtherMissingPicturesByTheSearchOptions)
{
    struct Case {
        const char* what;
        qint64 type;
        qint64 currentPanel;
        std::deque<int> answers;
        bool relinked;
        QStringList alerts;
    };
    const std::vector<Case> cases {
        { "relink without asking", 0, 2, {}, true, { "1 additional picture(s) were relinked." } },
        { "asked, declined", 1, 2, { 1 }, false,
            { "Other missing pictures are located in this folder. Update their links as well?" } },
        { "relink none", 2, 2, {}, false, {} },
        { "skipped on the search panel", 3, 1, {}, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkedProject project({ { 1, "gone/b.png", true }, { 5, "found/x.png" } });
        writePicture(project.tree.path("found/b.png"));
        setPreference("otherMissingImagesSearchType", c.type);
        setPreference("otherMissingImagesSearchSubfolders", false);
        setPreference("currentPanel", c.currentPanel);
        project.alerts.buttons = c.answers;
        project.nib().links().checkForMissingPicturesInSameFolder(project.record(5));
        // The comparison gives true or false for the row's flag, so a row that expects no relink
        // fails if the link was changed to the found file.
        EXPECT_EQ(project.hostPath(1) == project.tree.path("found/b.png"), c.relinked);
        EXPECT_EQ(project.alerts.messages(), c.alerts);
    }
    // The last row leaves currentPanel at 1, which would make the search of type 3 skip in
    // whatever runs next on the same preferences.
    setPreference("currentPanel", 0);
}

// Runs the same update twice, once with a host that answers the re-import without doing it. The
// call count is 1 both times, since b.png is unchanged; what differs is the status read
// afterwards, 0 when done and still 2 when not. The tool must therefore report from the picture's
// state and not from the host's answer.
TEST(XTensionUpdate, ModifiedPicturesReimportedAndReadAgain)
{
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "re-import answered but not done" : "re-imported");
        LinkedProject project({ { 1, "pictures/a.png" }, { 2, "pictures/b.png" } });
        QFile file(project.tree.path("pictures/a.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A time one day ahead differs for certain from the one the host noted on import, however
        // fast the test runs. Qt sets file times on an open file only, which is why the file is
        // opened first.
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
        file.close();
        // The list still holds the status from before the change, so it is loaded again to see the
        // picture as modified.
        project.load();
        ASSERT_EQ(project.record(1).status, 2); // modified
        if (refused)
            project.host->faults().set(HostOp::pictureReimport, Fault::empty());
        project.host->callLog().clear();
        project.nib().links().updateAllModifiedButtonAction();

        const QStringList calls = callNames(*project.host);
        EXPECT_EQ(calls.count("xtpicture 4 re-import"), 1);
        EXPECT_EQ(project.record(1).status, refused ? 2 : 0);
        EXPECT_EQ(project.alerts.messages(), QStringList { "One modified picture was found." });
        // The title is the same in both runs because it counts the modified pictures found; the
        // failure shows in the second text alone.
        EXPECT_EQ(
            project.alerts.alerts[0].informativeText, refused ? "1 could not be updated." : "");
    }
}

// The file chosen for box 1 also serves box 2, which links the same missing file. A b.png lies
// beside the chosen file, yet box 3 keeps its link because search type 2 relinks nothing, and no
// alert appears.
TEST(XTensionUpdate, AMissingPictureRelinkedToAChosenFileWithItsOccurrences)
{
    LinkedProject project(
        { { 1, "gone/a.png", true }, { 2, "gone/a.png", true }, { 3, "gone/b.png", true } });
    const QString chosen = writePicture(project.tree.path("found/a.png"));
    setPreference("otherMissingImagesSearchType", 2); // the folder is checked, nothing relinked
    writePicture(project.tree.path("found/b.png"));
    project.select({ 1 });
    // The scripted choice must be queued before the action, which opens the file panel and takes
    // its answer from there.
    project.alerts.chosen.push_back({ chosen });
    project.nib().links().updateSelectedPicturesButtonAction();

    ASSERT_EQ(project.alerts.panels.size(), 1u);
    EXPECT_EQ(project.alerts.panels[0].message, "Choose a file:");
    for (qint64 box : { 1, 2 })
        EXPECT_EQ(project.hostPath(box), chosen) << box;
    EXPECT_EQ(project.hostPath(3), project.tree.path("gone/b.png"));
    EXPECT_TRUE(project.alerts.alerts.empty());
}

// One relink from the search panel has three effects: box 1 takes the found file, box 2 follows
// through searchReplaceAll, and box 3 gets the b.png beside it through search type 0.
TEST(XTensionRelink, TheSearchPanelsRelinkOfAFoundFile)
{
    LinkedProject project(
        { { 1, "gone/a.png", true }, { 2, "gone/a.png", true }, { 3, "gone/b.png", true } });
    const QString found = writePicture(project.tree.path("found/a.png"));
    writePicture(project.tree.path("found/b.png"));
    setPreference("searchReplaceAll", true);
    setPreference("otherMissingImagesSearchType", 0);
    // A copy of the record is passed, and the call writes the new path into it, so the caller can
    // go on with the record without loading the list again.
    picinfo record = project.record(1);
    EXPECT_EQ(
        project.nib().session().actions().tools.links.relinkOneFoundPicture(record, 0, found), 0);
    EXPECT_EQ(record.posixPath, found);
    EXPECT_EQ(project.hostPath(2), found);
    // The same-folder check follows, as the search panel's options say.
    EXPECT_EQ(project.hostPath(3), project.tree.path("found/b.png"));
}

// Option 0 cuts the last extension, 1 keeps the whole name, and 2 replaces the extension with the
// typed text exactly as typed, so "tif" without its dot gives "phototif". The cut is made at the
// last dot, so "a.b.jpg" becomes "a.b", and a leading dot does not begin an extension, so
// ".profile" stays whole. An option outside 0 to 2 gives an empty name.
TEST(XTensionSwap, TheNameLookedForByMatchOption)
{
    struct Case {
        QString name;
        qint64 option;
        QString extension;
        QString expected;
    };
    const std::vector<Case> cases {
        { "photo.jpg", 0, ".tif", "photo" },
        { "photo.jpg", 1, ".tif", "photo.jpg" },
        { "photo.jpg", 2, ".tif", "photo.tif" },
        { "photo.jpg", 2, "tif", "phototif" },
        { "photo.jpg", 2, "", "photo" },
        { "a.b.jpg", 0, "", "a.b" },
        { ".profile", 0, "", ".profile" },
        { "photo.jpg", 7, ".tif", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringForProperSwapName(c.name, c.option, c.extension), c.expected)
            << c.name.toStdString() << " " << c.option;
}

// With option 0 the base name decides, so photo.jpg may become photo.tif and poster.png finds its
// namesake. For logo.png the folder holds just a directory called logo.tif, so box 3 keeps its
// link and is counted as the one error beside two swaps.
TEST(XTensionSwap, SelectedPicturesFindTheirOwnFilesInTheFolder)
{
    LinkedProject project(
        { { 1, "old/photo.jpg" }, { 2, "old/poster.png" }, { 3, "old/logo.png" } });
    const QString folder = project.tree.addFolder("swap");
    writePicture(folder + "/photo.tif");
    writePicture(folder + "/poster.png");
    QDir().mkpath(folder + "/logo.tif"); // a folder is never taken
    setPreference("linkOn", true);
    setPreference("linkRelinkAction", 2);
    setPreference("linkDestFolderPath", folder);
    setPreference("linkDestFolderChosen", true);
    setPreference("linkSwapFolderOption", 0);
    project.nib().links().loadRelinkPanelControls();
    project.select({ 1, 2, 3 });
    project.host->callLog().clear();
    project.nib().links().relinkButtonAction();

    EXPECT_EQ(project.hostPath(1), folder + "/photo.tif");
    EXPECT_EQ(project.hostPath(2), folder + "/poster.png");
    EXPECT_EQ(project.hostPath(3), project.tree.path("old/logo.png"));
    ASSERT_EQ(project.alerts.alerts.size(), 1u);
    EXPECT_EQ(project.alerts.alerts[0].message, "2 picture(s) were successfully swapped.");
    EXPECT_EQ(project.alerts.alerts[0].informativeText,
        "1 picture(s) had errors and couldn't be swapped.");

    // A typed extension that would leave the folder finds nothing.
    setPreference("linkSwapFolderOption", 2);
    setPreference("linkSwapCustomFileExtension", "/../../old/photo.jpg");
    project.select({ 2 });
    EXPECT_EQ(LinkPictureToFolder(XTensionLinkRequests(project.xtHost()), project.record(2), folder,
                  2, "/../../old/photo.jpg"),
        kSwapNoSuchFile);
}

// The alerts count pictures and not files: a.png in boxes 1 and 2 and b.png in box 3 make 3
// successes, and the missing m.png is the 1 error. With a.png already taken in the destination,
// boxes 1 and 2 fail together with box 4, which gives 3 errors, and b.png alone succeeds. The two
// flags at the end of a row describe a.png: whether its boxes link the copy in dest, and whether
// the file in old remains.
TEST(XTensionFolderActions, MoveCopyAndCollectWithTheirAlerts)
{
    struct Case {
        const char* what;
        qint64 action;
        bool destinationTaken;
        QString title;
        QString errors;
        bool relinked;
        bool originalStays;
    };
    const std::vector<Case> cases {
        { "move", 4, false, "3 picture(s) were successfully relinked.",
            "1 picture(s) had errors and couldn't be relinked.", true, false },
        { "copy", 5, false, "3 picture(s) were successfully relinked.",
            "1 picture(s) had errors and couldn't be relinked.", true, true },
        { "collect", 6, false, "3 picture(s) were successfully collected.",
            "1 picture(s) had errors and couldn't be collected.", false, true },
        { "move onto a taken name", 4, true, "1 picture(s) were successfully relinked.",
            "3 picture(s) had errors and couldn't be relinked.", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // a.png placed twice: it is moved once and both follow, with no false "already
        // exists"; the missing picture fails without touching any file.
        LinkedProject project({ { 1, "old/a.png" }, { 2, "old/a.png" }, { 3, "old/b.png" },
            { 4, "gone/m.png", true } });
        const QString folder = project.tree.addFolder("dest");
        // The file that takes the name holds the five letters of "taken", so its size tells later
        // whether it was overwritten.
        if (c.destinationTaken)
            QFile(project.tree.add("dest/a.png", "taken")).close();
        setPreference("linkOn", true);
        setPreference("linkRelinkAction", c.action);
        setPreference("linkDestFolderPath", folder);
        setPreference("linkDestFolderChosen", true);
        project.nib().links().loadRelinkPanelControls();
        project.select({ 1, 2, 3, 4 });
        project.nib().links().relinkButtonAction();

        ASSERT_EQ(project.alerts.alerts.size(), 1u);
        EXPECT_EQ(project.alerts.alerts[0].message, c.title);
        EXPECT_EQ(project.alerts.alerts[0].informativeText, c.errors);
        for (qint64 box : { 1, 2 })
            EXPECT_EQ(project.hostPath(box),
                c.relinked ? folder + "/a.png" : project.tree.path("old/a.png"))
                << box;
        // A move removes the original after the relink, while copy, collect and a refused move
        // must leave it where it was.
        EXPECT_EQ(QFile::exists(project.tree.path("old/a.png")), c.originalStays);
        if (c.destinationTaken) {
            EXPECT_EQ(QFile(folder + "/a.png").size(), 5); // never replaced
        }
        EXPECT_EQ(project.hostPath(4), project.tree.path("gone/m.png"));
    }
}

// Goes through the panel as a user would. Setting a widget's value from code is followed by a
// direct call of the matching action, which stores the choice and updates the other controls.
TEST(XTensionLinkPanel, SummaryControlsAndChoices)
{
    LinkedProject project({ { 1, "old/a.png" }, { 2, "gone/m.png", true } });
    setPreference("linkOn", true);
    setPreference("linkRelinkAction", 0);
    setPreference("replaceFileChosen", true);
    // The flag says that a file was chosen but the path leads to none, which is the state that
    // loading the controls must correct, in the label and in the stored flag.
    setPreference("replaceFilePath", project.tree.path("nothing-here.png"));
    XTRelinkAndUpdate& links = project.nib().links();
    links.loadRelinkPanelControls();
    XTLinkPanel& panel = links.panel();

    project.select({ 1, 2 });
    links.updateLinkPanelControls();
    EXPECT_EQ(panel.linkInfoTextField()->text(),
        "There are 2 pictures currently selected (1 OK, 1 Missing)");
    EXPECT_FALSE(panel.relinkButton()->isEnabled()); // replace needs one picture
    // A chosen file that is gone is forgotten.
    EXPECT_EQ(panel.folderPathTextField()->text(), "Path: [None Specified]");
    EXPECT_FALSE(preference("replaceFileChosen").toBool());

    // The index in the pop-up is the stored action number itself, so the order of its items must
    // not change: 0 replaces, 2 swaps, 4 moves, 5 copies and 6 collects. Swapping works on several
    // pictures, so the button is enabled again with the same two selected.
    panel.relinkPopUp()->setCurrentIndex(2);
    links.relinkPopUpAction();
    EXPECT_EQ(preference("linkRelinkAction").toLongLong(), 2);
    EXPECT_EQ(panel.folderLabelTextField()->text(), "Folder:");
    EXPECT_EQ(panel.selectFolderButton()->text(), "Choose Folder...");
    EXPECT_TRUE(panel.relinkButton()->isEnabled());
    project.alerts.chosen.push_back({ project.tree.addFolder("dest") });
    links.selectFolderButtonAction();
    EXPECT_EQ(panel.folderPathTextField()->text(), "Path: " + project.tree.path("dest"));
    panel.fileExtensionTextField()->setText(".tif");
    links.controlTextDidChange();
    EXPECT_EQ(preference("linkSwapCustomFileExtension").toString(), ".tif");

    panel.relinkPopUp()->setCurrentIndex(6);
    links.relinkPopUpAction();
    EXPECT_EQ(panel.optionsLabelTextField()->text(), "Remarks:");
    EXPECT_EQ(panel.remarksTextField()->text(),
        "Collects the selected pictures to a new folder without updating the links.");

    project.select({});
    links.updateLinkPanelControls();
    EXPECT_EQ(panel.linkInfoTextField()->text(), "There are no pictures currently selected.");
    EXPECT_FALSE(panel.relinkButton()->isEnabled());

    // Without a choice the main button says what is missing.
    setPreference("linkDestFolderChosen", false);
    project.select({ 1 });
    links.relinkButtonAction();
    EXPECT_EQ(project.alerts.messages().last(), "Please choose a folder first.");
}

// The preferences are handed to the constructor, so they exist before the panel is made, and the
// panel must show them without a further load. The tree named earlier is declared first and so is
// destroyed last, which keeps the destination folder on disk for as long as the project uses it.
TEST(XTensionLinkPanel, TheChoicesOfAnEarlierRunStayWhileTheyExist)
{
    testsupport::FixtureTree earlier;
    const QString folder = earlier.addFolder("dest");
    LinkedProject project({ { 1, "old/a.png" } },
        { { "linkOn", true }, { "linkRelinkAction", 4 }, { "linkDestFolderPath", folder },
            { "linkDestFolderChosen", true } });
    XTLinkPanel& panel = project.nib().links().panel();
    EXPECT_EQ(panel.relinkPopUp()->currentIndex(), 4);
    EXPECT_TRUE(preference("linkDestFolderChosen").toBool());
    EXPECT_EQ(panel.folderPathTextField()->text(), "Path: " + folder);
}

TEST(XTensionLinkPanel, ScreenshotOfTheSwapForm)
{
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "gone/boats.png", true } });
    setPreference("linkRelinkAction", 2);
    setPreference("linkSwapFolderOption", 2);
    setPreference("linkDestFolderPath", project.tree.addFolder("swap"));
    setPreference("linkDestFolderChosen", true);
    MainWindow& window = project.nib().session().mainWindow();
    window.resize(1100, 760);
    window.show();
    project.nib().links().loadRelinkPanelControls();
    // The button works as a toggle: this first click opens the panel and turns linkOn on, and the
    // second one at the end reverses both.
    project.nib().links().handleClickOnLinkButton();
    EXPECT_TRUE(project.nib().panels().isPanelOpen());
    EXPECT_TRUE(preference("linkOn").toBool());
    project.select({ 1, 2 });
    project.nib().links().updateLinkPanelControls();
    // Lets pending layout and paint events run before the window is grabbed, so that the picture
    // shows the controls in their final state.
    QCoreApplication::processEvents();

    const XTLinkPanel& panel = project.nib().links().panel();
    EXPECT_TRUE(panel.isVisible());
    // The extension field is in use because linkSwapFolderOption is 2, and the choice to replace
    // all occurrences is hidden because it has no part in a swap.
    EXPECT_TRUE(panel.fileExtensionTextField()->isEnabled());
    EXPECT_TRUE(panel.replaceAllOccurrencesButton()->isHidden());
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(screenshotPath("link-panel")));
    // The link panel's button closes the open link panel.
    project.nib().links().handleClickOnLinkButton();
    EXPECT_FALSE(project.nib().panels().isPanelOpen());
    EXPECT_FALSE(preference("linkOn").toBool());
    window.hide();
}

} // namespace
} // namespace xtension::test
