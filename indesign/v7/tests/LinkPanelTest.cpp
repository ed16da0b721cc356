// The link panel against the simulated InDesign: swap with its options, replace, the controls'
// states, the results list's context menu, and a screenshot of the panel with results.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/Panels.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "indesign/v7/tests/LinkToolFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

// Changes the stored value directly, without a click on the control that belongs to it, so it is
// used ahead of the step that reads the value.
void setPreference(const char* key, const QVariant& value)
{
    Globals::setPreferenceValue(QString::fromLatin1(key), value);
}

// Pictures whose files lie in pictures/, and a folder of same-named files: a.tif exactly,
// B.tif for b.tif, d.psd for d.tif, e.tif for an embedded picture, f.tif in a subfolder, and
// a file no picture names.
GeneratedLayout swapLayout()
{
    return { .pictures
        = { { 10, "pictures/a.tif" }, { 11, "pictures/b.tif" }, { 12, "pictures/d.tif" },
            { 13, "pictures/e.tif", LinkState::embedded }, { 14, "pictures/f.tif" } } };
}

void makeSwapFolder(LinkToolFixture& f)
{
    // Five files lie directly in the folder and one in sub/, which gives the totals of 5 without
    // subfolders and 6 with them.
    for (const char* name : { "a.tif", "B.tif", "d.psd", "e.tif", "sub/f.tif", "h.txt" })
        f.tree.add(QStringLiteral("swap/") + name, pictureBytes(name));
}

TEST(LinkPanel, SwapPairsTheFolderFilesAndRelinksTheirPictures)
{
    LinkToolFixture f(swapLayout());
    makeSwapFolder(f);
    f.start();
    f.openLinkPanel();
    // Both options are set before the folder is chosen, so the first listing is already made with
    // them.
    setPreference("relinkIgnoreFileExtensions", true);
    setPreference("relinkIncludeSubfolders", true);
    f.chooseAction(RelinkAction::swap);
    f.chooseFolder(f.tree.path("swap"));

    QStringList listed;
    for (const RelinkResultEntry& entry : f.links().results().entries())
        listed << QDir(f.tree.path("swap")).relativeFilePath(entry.filePath);
    // Four of the six files pair up: d.psd matches d.tif because extensions are ignored, and
    // sub/f.tif counts because subfolders are included. B.tif stays out because its case differs
    // from b.tif, and h.txt has no picture.
    EXPECT_EQ(listed, (QStringList { "a.tif", "d.psd", "e.tif", "sub/f.tif" }));
    EXPECT_EQ(f.panel().totalFilesTextField()->text(), "Matches: 4 (out of 6 files)");
    EXPECT_EQ(f.panel().relinkButton()->text(), "Swap 4 images");
    EXPECT_TRUE(f.panel().relinkButton()->isEnabled());
    EXPECT_TRUE(f.panel().midListTextField()->isHidden());
    EXPECT_TRUE(f.links().results().cell(0).detail.startsWith("✔︎ Ready to swap | "));

    // The button offers four images, but the swap reports three, because the embedded picture has
    // a matching file and still keeps its link.
    f.links().relinkButtonAction();
    // The embedded picture is passed over: neither swapped nor failed.
    EXPECT_EQ(f.panel().infoTextField()->text(), "3 image(s) successfully swapped.");
    EXPECT_EQ(f.hostLink(10).path, f.tree.path("swap/a.tif"));
    EXPECT_EQ(f.hostLink(12).path, f.tree.path("swap/d.psd"));
    EXPECT_EQ(f.hostLink(14).path, f.tree.path("swap/sub/f.tif"));
    // Picture 11 had no match and picture 13 is embedded, so both still link their old files.
    EXPECT_EQ(f.hostLink(11).path, f.tree.path("pictures/b.tif"));
    EXPECT_EQ(f.hostLink(13).path, f.tree.path("pictures/e.tif"));
    // hostLink() reads the simulated InDesign and record() the program's own list; the swap has to
    // show in both.
    EXPECT_EQ(f.record(12).posixPath, f.tree.path("swap/d.psd"));
    // The swap used up the folder choice.
    EXPECT_EQ(f.links().results().rowCount(), 0);
    EXPECT_FALSE(Globals::preferenceValue(QStringLiteral("linkDestFolderChosen")).toBool());
    EXPECT_EQ(f.panel().relinkButton()->text(), "Swap");
    EXPECT_FALSE(f.panel().relinkButton()->isEnabled());
}

// Each case runs in a new fixture, so no option carries over from the one before. The folder is
// chosen first and the options are changed afterwards, which tests that each change rebuilds the
// list.
TEST(LinkPanel, SwapOptionsDecideTheMatches)
{
    struct Case {
        const char* what;
        bool ignoreExtensions;
        bool subfolders;
        bool showAll;
        qint64 rows;
        QString totals;
        QString title;
        QString midList; // empty: hidden
    };
    // With exact names a.tif and e.tif match, so 2 of 5. Showing all files raises the rows to 5
    // but leaves the matches at 2. Ignoring extensions adds d.psd, for 3 of 5, and including
    // subfolders adds sub/f.tif to both numbers, for 3 of 6.
    for (const Case& c : {
             Case { "exact", false, false, false, 2, "Matches: 2 (out of 5 files)", "Swap 2 images",
                 {} },
             Case { "all files", false, false, true, 5, "Matches: 2 (out of 5 files)",
                 "Swap 2 images", {} },
             Case { "extensions ignored", true, false, false, 3, "Matches: 3 (out of 5 files)",
                 "Swap 3 images", {} },
             Case { "subfolders", false, true, false, 3, "Matches: 3 (out of 6 files)",
                 "Swap 3 images", {} },
         }) {
        SCOPED_TRACE(c.what);
        LinkToolFixture f(swapLayout());
        makeSwapFolder(f);
        f.start();
        f.openLinkPanel();
        f.chooseAction(RelinkAction::swap);
        f.chooseFolder(f.tree.path("swap"));
        // setChecked() does not send the clicked signal, so the handler is called by hand after
        // each change.
        f.panel().ignoreFileExtensionsButton()->setChecked(c.ignoreExtensions);
        f.links().ignoreFileExtensionsButtonAction();
        f.panel().includeSubfoldersButton()->setChecked(c.subfolders);
        f.links().includeSubfoldersButtonAction();
        f.panel().showAllFilesButton()->setChecked(c.showAll);
        f.links().showAllFilesButtonAction();
        EXPECT_EQ(f.links().results().rowCount(), c.rows);
        EXPECT_EQ(f.panel().totalFilesTextField()->text(), c.totals);
        EXPECT_EQ(f.panel().relinkButton()->text(), c.title);
        EXPECT_EQ(f.panel().midListTextField()->isHidden(), c.midList.isEmpty());
    }
}

// Picture 11 links b.tif, and the folder offers only B.tif, so a swap limited to that selection
// has nothing to do.
TEST(LinkPanel, SwapOverTheSelectionFollowsItAndSaysWhenNothingMatches)
{
    LinkToolFixture f(swapLayout());
    makeSwapFolder(f);
    f.start();
    f.openLinkPanel();
    f.select({ 11 });
    // The second argument limits the action to the selected pictures.
    f.chooseAction(RelinkAction::swap, true);
    f.chooseFolder(f.tree.path("swap"));
    EXPECT_EQ(f.links().results().rowCount(), 0);
    EXPECT_EQ(f.panel().midListTextField()->text(), "No matches found");
    EXPECT_FALSE(f.panel().midListTextField()->isHidden());
    EXPECT_EQ(f.panel().relinkButton()->text(), "Swap");
    EXPECT_FALSE(f.panel().relinkButton()->isEnabled());

    // Adding picture 10 brings in the match a.tif. Nothing in the link panel is clicked here: the
    // change of selection alone has to update the rows, the title and the button.
    f.select({ 10, 11 });
    EXPECT_EQ(f.links().results().rowCount(), 1);
    EXPECT_EQ(f.panel().relinkButton()->text(), "Swap 1 image");
    EXPECT_TRUE(f.panel().midListTextField()->isHidden());
}

TEST(LinkPanel, MoveTitleCountsTheScopeAndAVanishedFolderIsForgotten)
{
    LinkToolFixture f({ .pictures
        = { { 10, "pictures/a.tif" }, { 11, "pictures/b.tif" }, { 12, "pictures/c.tif" } } });
    f.start();
    f.openLinkPanel();
    f.chooseAction(RelinkAction::move, true);
    f.chooseFolder(f.tree.path("dest"));
    QPushButton& button = *f.panel().relinkButton();
    // A folder is chosen, but no picture is in scope, so the title carries no number and the
    // button stays off.
    EXPECT_EQ(button.text(), "Move");
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(f.panel().midListTextField()->text(), "No selected images");
    EXPECT_FALSE(f.panel().midListTextField()->isHidden());

    f.select({ 10, 12 });
    // The number is that of the selected pictures, 2 of the 3 in the layout.
    EXPECT_EQ(button.text(), "Move 2 images");
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(f.panel().midListTextField()->isHidden());
    EXPECT_FALSE(f.panel().folderPath()->isHidden());
    // Switching to move kept the swap options but disabled them.
    EXPECT_FALSE(f.panel().includeSubfoldersButton()->isEnabled());
    EXPECT_FALSE(f.panel().showAllFilesButton()->isEnabled());

    // The folder disappears behind the program's back; the next update of the controls has to
    // notice this and fall back to the state without a folder, although two pictures are still
    // selected.
    ASSERT_TRUE(QDir(f.tree.path("dest")).removeRecursively());
    f.links().updateLinkPanelControls();
    EXPECT_TRUE(f.panel().folderPath()->isHidden());
    EXPECT_FALSE(f.panel().noFolderTextField()->isHidden());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), "Move");

    // Without a folder the main button asks for one.
    f.links().relinkButtonAction();
    EXPECT_EQ(f.alerts.messages(), QStringList { "Please choose a folder first." });
}

TEST(LinkPanel, AStoredActionNoRowShowsIsKept)
{
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" } } });
    // No button of the action group has the id 7. The value is written to disk before the start,
    // so it goes through the normal loading of preferences.
    f.startWithStoredPreferences({ { "linkRelinkAction", qint64(7) } });
    f.openLinkPanel();
    // Opening the panel must not replace the unknown value by a default.
    EXPECT_EQ(Globals::preferenceValue(QStringLiteral("linkRelinkAction")).toLongLong(), 7);
    // QButtonGroup answers -1 when none of its buttons is checked.
    EXPECT_EQ(f.panel().relinkActionMatrix()->checkedId(), -1);
    EXPECT_FALSE(f.panel().relinkButton()->isEnabled());
    f.links().relinkButtonAction(); // does nothing
    // No message appears either, unlike the request for a folder that a known action makes.
    EXPECT_TRUE(f.alerts.alerts.empty());
}

// One run of the replace test. The ids in refused are those for which the simulated InDesign turns
// the relink down, and text is what the panel says afterwards.
struct ReplaceCase {
    const char* what;
    qint64 selected;
    bool replaceAll;
    std::vector<qint64> refused;
    std::vector<qint64> replaced; // the pictures that link the new file afterwards
    QString text;
    QStringList alerts;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.what;
}

class Replace : public ::testing::TestWithParam<ReplaceCase> { };

// Pictures 10, 11 and 12 link the same file, so they are occurrences of one another; picture 13
// has no disk file.
TEST_P(Replace, SaysReplacedOnlyWhenEveryOccurrenceWas)
{
    const ReplaceCase& c = GetParam();
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" }, { 11, "pictures/a.tif" },
                            { 12, "pictures/a.tif" }, { 13, {}, LinkState::noDiskFile } } });
    const QString chosen = f.tree.add("new/z.tif", pictureBytes("new/z.tif"));
    f.start();
    f.openLinkPanel();
    f.select({ c.selected });
    setPreference("linkReplaceAll", c.replaceAll);
    // The answer to the file dialog, queued before the button action that opens it.
    f.alerts.chosen = { { chosen } };
    f.links().replacePictureChooseFileButtonAction();
    // Choosing a file has to enable the button and show the path; without that the rest of the
    // test would prove nothing.
    ASSERT_TRUE(f.panel().replacePictureButton()->isEnabled());
    ASSERT_FALSE(f.panel().replacePicturePath()->isHidden());
    // Installed just before the replacement. The rule is asked for each link request and refuses
    // by picture id, so one occurrence can fail while the others succeed.
    f.faults = [&](LinkRequest, qint64 id, const QString&) {
        return std::count(c.refused.begin(), c.refused.end(), id) ? LinkFault::refused
                                                                  : LinkFault::none;
    };
    f.links().replacePictureButtonAction();

    EXPECT_EQ(f.panel().replacePictureSelectionInfoTextField()->text(), c.text);
    EXPECT_FALSE(f.panel().replacePictureSelectionInfoTextField()->isHidden());
    // The button goes off after a failure as well as after a success, so another replacement needs
    // a new choice of file.
    EXPECT_FALSE(f.panel().replacePictureButton()->isEnabled());
    EXPECT_EQ(f.alerts.messages(), c.alerts);
    // Picture 13 is left out because the layout gives it no path to compare with.
    for (qint64 id : { 10, 11, 12 }) {
        const bool replaced = std::count(c.replaced.begin(), c.replaced.end(), id) > 0;
        EXPECT_EQ(f.hostLink(id).path, replaced ? chosen : f.tree.path("pictures/a.tif")) << id;
    }
    // Relinking must not disturb the user's selection.
    EXPECT_EQ(f.selectedIDs(), std::vector<qint64> { c.selected });
}

// Two cases differ in who is refused. When occurrence 12 is refused, 10 and 11 are still replaced
// and no alert appears. When the selected picture 11 is refused, 10 and 12 keep their old file too
// and an alert names it. The lambda turns each case's name into the test's name, so the names keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Replace,
    ::testing::Values(
        ReplaceCase { "all_occurrences", 11, true, {}, { 10, 11, 12 }, "Replaced", {} },
        ReplaceCase { "this_occurrence_only", 11, false, {}, { 11 }, "Replaced", {} },
        ReplaceCase { "an_occurrence_refused", 11, true, { 12 }, { 10, 11 }, "1 failed", {} },
        ReplaceCase {
            "the_picture_refused", 11, true, { 11 }, {}, "1 failed", { "Cannot relink 'a.tif'." } },
        ReplaceCase {
            "no_disk_file", 13, true, {}, {}, "1 failed", { "Cannot relink this picture: " } }),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.what; });

TEST(LinkPanel, ReplaceAreaForgetsAFileOfAnEarlierRun)
{
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" } } });
    const QString earlier = f.tree.add("new/z.tif", "z");
    // Preferences as an earlier run would leave them, with a file chosen for replacing. After the
    // start the area must look as if none had been chosen.
    f.startWithStoredPreferences({ { "replaceFilePath", earlier }, { "replaceFileChosen", true } });
    f.openLinkPanel();
    EXPECT_TRUE(f.panel().replacePicturePath()->isHidden());
    EXPECT_FALSE(f.panel().replacePictureButton()->isEnabled());
    EXPECT_EQ(f.panel().replacePictureSelectionInfoTextField()->text(), "No Selection");
    // The path itself stays stored.
    EXPECT_EQ(Globals::preferenceValue(QStringLiteral("replaceFilePath")).toString(), earlier);
    // With a picture selected the "No Selection" text has no more use and is hidden.
    f.select({ 10 });
    EXPECT_TRUE(f.panel().replacePictureSelectionInfoTextField()->isHidden());
    EXPECT_FALSE(f.panel().replaceAllOccurrencesButton()->isEnabled());
}

TEST(LinkPanel, ResultsListOpensOnlyWhatSucceededAndShowsSwapMatchesInTheList)
{
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" }, { 11, "pictures/b.tif" } } });
    // A file of this name with other contents is already in the destination, so copying b.tif
    // fails while a.tif succeeds, giving one row of each kind.
    f.tree.add("dest/b.tif", "kept");
    f.start();
    QStringList opened;
    // Records the paths instead of opening anything, and answers true so that the caller takes the
    // opening as done.
    f.session.actions().system.openFile = [&](const QString& path, QString*) {
        opened << path;
        return true;
    };
    f.openLinkPanel();
    f.chooseAction(RelinkAction::copy);
    f.chooseFolder(f.tree.path("dest"));
    f.links().relinkButtonAction();

    QTableView& table = *f.panel().relinkTableView();
    // The menu works from a position in the table, so the table needs a real size. In a height of
    // 200 the point at 190 used below lies under the two rows.
    table.resize(280, 200);
    ASSERT_EQ(f.links().results().rowCount(), 2);
    // The order of the rows is not assumed. If entry 0 succeeded, the failed row is 1, otherwise
    // 0; one minus that is the other row.
    const int failedRow = f.links().results().entries()[0].successfullyRelinked ? 1 : 0;
    const auto rightClickOn = [&](int row) {
        f.links().menuNeedsUpdate(table.visualRect(f.links().results().index(row, 1)).center());
    };
    rightClickOn(failedRow);
    // The item is enabled for a failed row too; it is the action that declines, with a beep and
    // without opening a file.
    EXPECT_TRUE(f.panel().openFilesItem()->isEnabled());
    EXPECT_FALSE(f.panel().showInListItem()->isEnabled());
    f.links().openSelectedFilesInFinder();
    EXPECT_EQ(f.alerts.beeps, 1);
    EXPECT_TRUE(opened.isEmpty());

    rightClickOn(1 - failedRow);
    f.links().openSelectedFilesInFinder();
    // The copy in the destination is opened, not the file it was copied from.
    EXPECT_EQ(opened, QStringList { f.tree.path("dest/a.tif") });
    f.links().menuNeedsUpdate({ 5, 190 }); // below the rows
    EXPECT_FALSE(f.panel().openFilesItem()->isEnabled());

    // Swap over every displayed picture: its matches can be selected in the picture list.
    f.tree.add("swap/b.tif", "b");
    f.chooseAction(RelinkAction::swap);
    f.chooseFolder(f.tree.path("swap"));
    // The folder holds just b.tif, so picture 11 is the one match, and showing it in the list has
    // to select that picture alone.
    ASSERT_EQ(f.links().results().rowCount(), 1);
    rightClickOn(0);
    EXPECT_TRUE(f.panel().showInListItem()->isEnabled());
    f.links().showInListAction();
    EXPECT_EQ(f.selectedIDs(), std::vector<qint64> { 11 });
}

TEST(LinkPanelScreenshot, MoveResults)
{
    // The layout mixes the outcomes for the screenshot: two pictures share a file, one is missing,
    // and forest.jpg meets a file of the same name in the destination.
    LinkToolFixture f(
        { .pictures = { { 10, "pictures/harbour.tif" }, { 11, "pictures/harbour.tif" },
              { 12, "pictures/forest.jpg" }, { 13, "pictures/boats.jpg", LinkState::missing },
              { 14, "pictures/map.tif" } } });
    f.tree.add("Collected/forest.jpg", "an older forest");
    f.mainWindow.resize(1200, 800);
    f.mainWindow.show();
    f.start();
    // The panel has to be visible in the grab, so the tools are switched on when the preference
    // has them hidden.
    if (!Globals::preferenceValue(QStringLiteral("showTools")).toBool())
        f.session.panels().toolsButtonAction();
    f.openLinkPanel();
    f.chooseAction(RelinkAction::move);
    f.chooseFolder(f.tree.path("Collected"));
    f.links().relinkButtonAction();
    // The list has a row for each picture, not for each file: 10 and 11 share harbour.tif and
    // still give two rows.
    ASSERT_EQ(f.links().results().rowCount(), 5);

    // Built from the place of the test program, so the folder does not depend on the directory the
    // test is started from.
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.mainWindow.grab().toImage().save(folder + "/link-panel.png"));
}

} // namespace
} // namespace e2e
