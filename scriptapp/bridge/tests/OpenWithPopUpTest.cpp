// The open-with pop-down: its rows for each kind of selection, and opening the selected
// pictures' files with their own, a picked or a listed application, which recording desktop
// entries count.

#include "scriptapp/window/OpenWithPopUp.h"

#include "scriptapp/bridge/OpenWithActions.h"
#include "scriptapp/bridge/UserActions.h"
#include "scriptapp/engine/FileSpecPaths.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/OpenWithApplications.h"
#include "scriptapp/window/tests/MainWindowFixture.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QFile>

#include <algorithm>

namespace scriptapp {
namespace {

using testsupport::LaunchRecords;

// Uses EXPECT and not ASSERT because ASSERT can only return from a void function. On failure the
// test is marked failed, but the spec is still returned.
FSSpec specAt(const QString& path)
{
    FSSpec spec;
    EXPECT_EQ(FSPathMakeFSSpec(path.toUtf8().constData(), &spec, nullptr), noErr)
        << path.toStdString();
    return spec;
}

// Replaces the base fixture's pictures with its own and installs two desktop entries whose
// commands record their arguments. The tests can then check which application got which file.
class OpenWithPopUp : public MainWindowTest {
protected:
    // Three pictures whose files exist, sorted by name: 1 OK, opened by "Viewer"; 2 modified,
    // its application not found; 3 missing (its status says so, whatever the disk holds).
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const QString recorder = testsupport::addRecorder(tree);
        viewer = application("viewer", "Viewer", viewerLaunches);
        other = application("other", "Other Viewer", otherLaunches);
        // The count is set and the lists are allocated anew before any row is stored, because the
        // base SetUp has already run with its own pictures.
        G_FULLPICCOUNT = 3;
        ASSERT_EQ(InitializePictureListsInMemory(3), noErr);
        const SInt32 statuses[] = { kStatusOK, kStatusModified, kStatusMissing };
        for (SInt32 row = 0; row < 3; ++row) {
            picinfo r = record(row + 1, statuses[row]);
            pictures.append(tree.add(QStringLiteral("pictures/picture %1.tif").arg(row + 1), "x"));
            // Bounded by the field's size and always terminated, so an overlong temporary path is
            // cut instead of running into the next field.
            std::snprintf(r.posixPath, sizeof r.posixPath, "%s", pictures.last().toUtf8().data());
            AttributeCell& cell = r.cells[kCellApplication];
            if (row == 0) {
                const FSSpec spec = specAt(viewer);
                // The record has its own spec type, so the fields are carried over one by one. The
                // name is an array, which cannot be assigned, and is copied separately.
                r.applicationSpec = { spec.vRefNum, spec.parID, {} };
                std::copy(std::begin(spec.name), std::end(spec.name), r.applicationSpec.name);
                SetPascalBytes(cell.text, "Viewer");
            } else {
                SetPascalBytes(cell.text, "Unknown");
                // This state marks the application as unknown. Any selection that includes row 1
                // shows "Unknown Creator" in the menu.
                cell.state = kAttributeUnknown;
            }
            SetPictureRowDataInFullList(row, r);
        }
        HandleActivate();
    }

    QString application(const QString& id, const QByteArray& name, LaunchRecords& records)
    {
        // The records folder has to be set before the entry is written, because the entry's
        // command is built from it. The %f field code takes a single file, so two pictures mean
        // two launches, each with its file as the last argument.
        records = LaunchRecords(tree.addFolder("records/" + id));
        return tree.add("apps/" + id + ".desktop",
            testsupport::desktopEntry(
                name, testsupport::recorderCommand(tree.path("bin/record"), records) + " %f"));
    }

    osa::PopUpButton& menu() { return popUp({ kOpenWithPopDown }); }
    // Separators become "-", so one list comparison covers both the titles and the position of the
    // separator.
    QStringList titles()
    {
        QStringList out;
        for (const osa::MenuItem& item : menu().items())
            out.append(item.separator ? QStringLiteral("-") : item.title);
        return out;
    }
    // One digit per item in menu order, separators included: "10111" means that only the second
    // item is disabled.
    QString enabled()
    {
        QString out;
        for (const osa::MenuItem& item : menu().items())
            out += item.enabled ? u'1' : u'0';
        return out;
    }

    // The pictures each launch was given, sorted.
    static QStringList opened(const std::vector<QStringList>& launches)
    {
        // Launched programs run on their own and may record in any order, so the files are sorted
        // before they are compared. The last argument is the file, because %f ends the command.
        QStringList files;
        for (const QStringList& arguments : launches)
            files.append(arguments.last());
        files.sort();
        return files;
    }

    std::vector<QString> listedPaths()
    {
        std::vector<QString> paths;
        // An entry whose spec no longer resolves to a path appears as "gone" instead of being
        // dropped, so a comparison still sees it.
        for (const FSSpec& spec : OpenWithApplications(G_CURDLGSETTINGS))
            paths.push_back(QString::fromStdString(CopyPOSIXPath(spec).value_or("gone")));
        return paths;
    }

    testsupport::FixtureTree tree;
    LaunchRecords viewerLaunches, otherLaunches;
    QString viewer, other;
    QStringList pictures;
};

TEST_F(OpenWithPopUp, TheMenuFollowsTheSelection)
{
    AddPostApplicationToList(G_CURDLGSETTINGS, specAt(other));
    // The digits match the five titles checked below. Without a selection only the heading and the
    // separator stay enabled. One picture with an unknown application is enough to disable the
    // own-application item, as the mixed selection { 0, 1 } shows.
    const struct {
        std::vector<int> rows;
        const char* ownTitle;
        const char* enabled;
    } cases[] = {
        { {}, "<No selection>", "10010" },
        { { 0 }, "Viewer (default)", "11111" },
        { { 1 }, "Unknown Creator", "10111" },
        { { 0, 1 }, "Unknown Creator", "10111" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownTitle);
        selectRows(c.rows);
        EXPECT_EQ(
            titles(), QStringList({ "Open with", c.ownTitle, "Other...", "-", "Other Viewer" }));
        EXPECT_EQ(enabled(), c.enabled);
    }
}

TEST_F(OpenWithPopUp, TheOwnApplicationOpensTheFileAndIsListed)
{
    selectRows({ 0 });
    // The parameter counts from the item after the heading: 0 is the picture's own application, 1
    // is "Other...", 2 is the separator and 3 is the first listed application.
    HandleEditWithPopUpSelection(0);
    // The launch runs as a separate process, so the test has to wait for its record before
    // comparing.
    EXPECT_EQ(opened(viewerLaunches.waitForLaunches(1)), QStringList { pictures[0] });
    EXPECT_EQ(listedPaths(), std::vector<QString> { viewer });
    selectRows({ 0 });
    EXPECT_EQ(titles().last(), "Viewer");
}

TEST_F(OpenWithPopUp, OtherOpensEveryLinkedSelectedFileWithThePickedApplication)
{
    selectRows({ 0, 1, 2 });
    // No panel answer has been set yet, so this call acts as a cancelled panel.
    HandleEditWithPopUpSelection(1);
    EXPECT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels.back().message, "Choose an application:");
    EXPECT_EQ(G_CURDLGSETTINGS.openWithCount(), 0) << "a cancel lists nothing";
    EXPECT_EQ(titles().size(), 3) << "nor rebuilds the menu";

    alerts.panelAnswer = { other };
    HandleEditWithPopUpSelection(1);
    // The missing picture is skipped though its file is there.
    EXPECT_EQ(opened(otherLaunches.waitForLaunches(2)), pictures.mid(0, 2));
    EXPECT_EQ(listedPaths(), std::vector<QString> { other });
    EXPECT_EQ(titles().last(), "Other Viewer") << "the menu rebuilt";

    // Past the list's last entry, 2 and negatives: nothing; entry 0 opens both again.
    for (const SInt32 parameter : { 4, 2, -1, 3 })
        HandleEditWithPopUpSelection(parameter);
    // The records accumulate: two launches came from the picked application and two more from
    // parameter 3. Any launch caused by 4, 2 or -1 would raise the count above four.
    EXPECT_EQ(otherLaunches.waitForLaunches(4).size(), 4u);
    // Picture 1 names Viewer as its own application, yet a picked or listed application takes
    // precedence over it.
    EXPECT_TRUE(viewerLaunches.launches().empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(OpenWithPopUp, AGoneApplicationIsSaidPerPictureAndLeavesTheList)
{
    AddPostApplicationToList(G_CURDLGSETTINGS, specAt(other));
    selectRows({ 0, 1 });
    // Removed only after it was listed and the rows were selected, so the menu call meets an entry
    // whose file has vanished.
    ASSERT_TRUE(QFile::remove(other));
    HandleEditWithPopUpSelection(3);
    // The launch is tried for each selected picture, so two pictures give two alerts.
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].message, "Cannot launch the selected application.");
    EXPECT_EQ(alerts.alerts[0].informativeText,
        "There may not be enough memory or the application is missing.");

    // The build that drops the only entry still shows the separator; the next one does not.
    LoadEditWithApplicationListPopUp();
    EXPECT_EQ(titles(), QStringList({ "Open with", "Unknown Creator", "Other...", "-" }));
    EXPECT_EQ(G_CURDLGSETTINGS.openWithCount(), 0);
    LoadEditWithApplicationListPopUp();
    EXPECT_EQ(titles(), QStringList({ "Open with", "Unknown Creator", "Other..." }));
}

TEST_F(OpenWithPopUp, TheActionCodeOpensWithTheListedApplication)
{
    AddPostApplicationToList(G_CURDLGSETTINGS, specAt(viewer));
    // This picture's own application is unknown, so a launch of Viewer can only come from the list
    // entry.
    selectRows({ 1 });
    // The 3 is the menu parameter used in the tests above, here arriving through the general
    // action entry point.
    HandleUserAction(kActionOpenWithPopDown, 3, 0);
    EXPECT_EQ(opened(viewerLaunches.waitForLaunches(1)), QStringList { pictures[1] });
}

} // namespace
} // namespace scriptapp
