// Orvella6ID's link tool through the handlers of CalledMethods against the simulated InDesign
// CC 2014: every relink, update and embedding is believed only once the picture, read again
// under the id its record holds after the handler, shows it.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/tools/links/XTRelinks.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Tools6Fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace e2e6 {
namespace {

using e2e::GeneratedLayout;
using e2e::LinkState;
using e2e::pictureBytes;
using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

// Adds nothing to GlobalsAccess; setPreference makes a temporary of it for each value it stores.
struct Preferences : GlobalsAccess { };

// setGlobal takes the value before the key, the reverse of the order used here.
void setPreference(const QString& key, const QVariant& value)
{
    Preferences().setGlobal(value, key);
}

// Keeps the log entries that contain "relink " with its trailing space, so "update 10" and "read
// 10" drop out and the size of the result is the number of relinks InDesign was asked for.
QStringList relinksIn(const QStringList& log)
{
    return log.filter(QStringLiteral("relink "));
}

using LinkTool6 = e2e::UtcEnglishTest;

// Each row gets a fixture of its own, so neither its fault nor its alert can reach the next row.
// Picture 10 starts missing at old/a.png and picture 20 has no disk file. The outcome is held
// against the returned code, the request log, the alert and, for picture 10, the path both in
// InDesign and in the list's record.
TEST_F(LinkTool6, RelinkResultsEachCheckedByReadingThePictureAgain)
{
    struct Case {
        const char* what;
        qint64 id; // 99: a picture the lists no longer hold
        bool withNewPath;
        LinkFault fault;
        qint64 result;
        // True expects exactly one relink request in the log; false means the call must give its
        // result without asking InDesign at all.
        bool sent;
        QString message; // of the one alert; none when empty
        QString informativeText;
    };
    // A refused request and one answered but ignored must end alike, with kXTRelinkNotTaken and
    // the same alert: the second shows that InDesign's answer alone does not count as success. The
    // rows with sent false are those where the path, the disk file or the listed picture is
    // lacking.
    const Case cases[] = {
        { "taken", 10, true, LinkFault::none, 0, true, {}, {} },
        { "no new path", 10, false, LinkFault::none, kRelinkNoNewPath, false,
            "Cannot relink 'a.png'.", "Unknown error (-3)" },
        { "no disk file", 20, true, LinkFault::none, kRelinkNoDiskFile, false,
            "Cannot relink this picture: ", "No Disk File" },
        { "refused by InDesign", 10, true, LinkFault::refused, kXTRelinkNotTaken, true,
            "Cannot relink this picture: ", "a.png (-2)" },
        { "answered but ignored", 10, true, LinkFault::ignored, kXTRelinkNotTaken, true,
            "Cannot relink this picture: ", "a.png (-2)" },
        { "no longer in the lists", 99, true, LinkFault::none, kXTRelinkNotTaken, false,
            "Cannot relink this picture: ", "a.png (-2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tools6Fixture f({ { .pictures
            = { { 10, "old/a.png", LinkState::missing }, { 20, {}, LinkState::noDiskFile } } } });
        const QString found = f.tree.add("found/a.png", pictureBytes("found/a.png"));
        f.setFaults([&c](LinkRequest, qint64, const QString&) { return c.fault; });
        // Drops whatever was logged before this point, so that the count below covers the one call
        // under test.
        f.clearLog();
        // For id 99 the record of picture 10 is copied and just its number changed. It keeps the
        // name, which is why the alert expected for that row still says a.png.
        picinfo record = f.record(c.id == 99 ? 10 : c.id);
        if (c.id == 99)
            record.pictureID = 99;

        EXPECT_EQ(
            f.links().relinkPictureWithNewPath(record, c.withNewPath ? found : QString(), true),
            c.result);
        EXPECT_EQ(relinksIn(f.log()).size(), c.sent ? 1 : 0) << f.log().join('\n').toStdString();
        // The new path may appear after result 0 alone; after any other result picture 10 must
        // still be at old/a.png, in InDesign as well as in the record.
        const QString expected = c.result == 0 ? found : f.tree.path("old/a.png");
        if (c.id == 10) {
            EXPECT_EQ(f.hostPath(10), expected);
            EXPECT_EQ(f.record(10).posixPath, expected);
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.alerts.alerts.empty());
        } else {
            // Stops the test here when the count is wrong, since the next two lines index the
            // first alert.
            ASSERT_EQ(f.alerts.alerts.size(), 1u);
            EXPECT_EQ(f.alerts.alerts[0].message, c.message);
            EXPECT_EQ(f.alerts.alerts[0].informativeText, c.informativeText);
        }
    }
}

// With newIdOnRelink set, a relink replaces the picture's id. Starting from 10 and 11, relinking
// 10 gives 12, and embedding 11 afterwards gives 13. The old ids must then be gone from the lists,
// which f.record shows by a record whose pictureID is -1.
TEST_F(LinkTool6, NewIDsAfterARelinkAndAnEmbeddingAreReadAgain)
{
    Tools6Fixture f({ { .pictures = { { 10, "old/a.png", LinkState::missing }, { 11, "b.png" } },
        .newIdOnRelink = true } });
    const QString found = f.tree.add("found/a.png", pictureBytes("found/a.png"));
    // The position has to be taken before the relink, because afterwards id 10 finds nothing. The
    // full list's index serves for reading the record again; the call itself is given the index in
    // the display list.
    const qint64 relinkedAt = GetIndexInFullPictureListByPictureID(10);
    // A negative index would turn into a huge one in the cast to size_t below.
    ASSERT_GE(relinkedAt, 0);
    picinfo record = f.record(10);
    EXPECT_EQ(f.session.actions().tools.links.relinkOnePicture(
                  record, GetIndexInDisplayPictureListByPictureID(10), found, true, false),
        0);
    // InDesign numbers on from its highest id; the record at the picture's place has it.
    EXPECT_EQ(G_FULLPICLIST[std::size_t(relinkedAt)].pictureID, 12);
    EXPECT_EQ(f.record(12).posixPath, found);
    EXPECT_EQ(f.record(12).status, gPictureStatusProfile.ok);
    EXPECT_EQ(f.record(10).pictureID, -1);

    f.select({ 11 });
    f.links().embedSelectedPictures();
    EXPECT_EQ(f.record(11).pictureID, -1);
    EXPECT_EQ(f.record(13).status, gPictureStatusProfile.embedded);
    EXPECT_TRUE(f.alerts.alerts.empty());
}

TEST_F(LinkTool6, EmbeddingFromThePanelEmbedsWhatItCanAndSaysOnceWhatItCouldNot)
{
    Tools6Fixture f({ { .pictures
        = { { 10, "a.png" }, { 11, "gone/b.png", LinkState::missing }, { 12, "c.png" } } } });
    // Set before the panel is first asked for in this test.
    setPreference("linkOn", true);
    xtension::XTLinkPanel& panel = f.links().panel();
    ASSERT_EQ(panel.relinkPopUp()->itemText(int(xtension::XTLinkAction::embed)), "Embed");
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand on the next line.
    panel.relinkPopUp()->setCurrentIndex(int(xtension::XTLinkAction::embed));
    emit panel.relinkPopUp()->activated(int(xtension::XTLinkAction::embed));
    EXPECT_EQ(panel.remarksTextField()->text(), "Embeds the selected pictures.");
    EXPECT_EQ(panel.optionsLabelTextField()->text(), "Remarks:");
    EXPECT_TRUE(panel.selectFolderButton()->isHidden());
    EXPECT_TRUE(panel.folderPathTextField()->isHidden());

    // One picture that can be embedded and one that cannot. Picture 12 stays unselected and must
    // keep its OK status, which shows that the action is limited to the selection.
    f.select({ 10, 11 });
    EXPECT_TRUE(panel.relinkButton()->isEnabled());
    panel.relinkButton()->click();
    EXPECT_EQ(f.record(10).status, gPictureStatusProfile.embedded);
    EXPECT_EQ(f.record(11).status, gPictureStatusProfile.missing);
    EXPECT_EQ(f.record(12).status, gPictureStatusProfile.ok);
    EXPECT_EQ(f.alerts.messages(),
        QStringList { "Some pictures could not be embedded because they were missing or had no "
                      "disk file." });
    EXPECT_EQ(f.alerts.alerts[0].informativeText, "");
    // The selection kept around the action.
    EXPECT_EQ(CountSelectedRows(), 2);
}

TEST_F(LinkTool6, UpdatingAllModifiedPicturesSaysHowManyWereFound)
{
    const struct {
        std::vector<LinkState> states;
        const char* text;
    } cases[] = {
        { { LinkState::ok, LinkState::ok }, "No modified pictures were found." },
        { { LinkState::modified, LinkState::ok }, "One modified picture was found." },
        { { LinkState::modified, LinkState::modified, LinkState::ok },
            "2 modified pictures were found." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GeneratedLayout layout;
        // Ids run from 10 and names from p0.png: the third row gives 10, 11 and 12, with p0.png
        // and p1.png modified, hence the text with 2.
        for (std::size_t i = 0; i < c.states.size(); ++i)
            layout.pictures.push_back(
                { qint64(10 + i), QStringLiteral("p%1.png").arg(i), c.states[i] });
        Tools6Fixture f({ layout });
        f.links().updateAllModifiedButtonAction();
        EXPECT_EQ(f.alerts.messages(), QStringList { c.text });
        // Pictures that were OK before are checked too, so the update must not have disturbed
        // them.
        for (std::size_t i = 0; i < c.states.size(); ++i)
            EXPECT_EQ(f.record(qint64(10 + i)).status, gPictureStatusProfile.ok) << i;
    }
}

TEST_F(LinkTool6, UpdatingOnePictureUpdatesAModifiedOneAndRelinksAMissingOneWithItsFollowers)
{
    Tools6Fixture f(
        { { .pictures = { { 10, "p.png", LinkState::modified },
                { 11, "gone/a.png", LinkState::missing }, { 12, "gone/a.png", LinkState::missing },
                { 13, "gone/b.png", LinkState::missing } } } });
    picinfo modified = f.record(10);
    EXPECT_EQ(f.links().updateOneLink(modified), 0);
    // The whole log is compared, so a second update, or a missing read after the update, fails
    // here.
    EXPECT_EQ(f.log(), (QStringList { "update 10", "read 10" }));
    EXPECT_EQ(f.record(10).status, gPictureStatusProfile.ok);

    // The chooser's file, the other occurrence, then b.png found beside it.
    const QString found = f.tree.add("found/a.png", pictureBytes("found/a.png"));
    const QString beside = f.tree.add("found/b.png", pictureBytes("found/b.png"));
    // Both preferences steer the search for the other missing pictures. Subfolders can stay off
    // because b.png lies directly in the chosen file's folder.
    setPreference("otherMissingImagesSearchType", 1);
    setPreference("otherMissingImagesSearchSubfolders", false);
    // Queued before the call, which takes this file as the answer to its chooser.
    f.alerts.chosen.push_back({ found });
    picinfo missing = f.record(11);
    EXPECT_EQ(f.links().updateOneLink(missing), 0);
    EXPECT_EQ(f.hostPath(11), found);
    EXPECT_EQ(f.hostPath(12), found);
    EXPECT_EQ(f.hostPath(13), beside);
    // The count is 1 although three pictures were relinked: 11 was the one asked for, 12 shared
    // its old path gone/a.png, and just 13 counts as additional.
    EXPECT_EQ(f.alerts.messages(),
        (QStringList { "Other missing pictures are located in this folder. Update their links as "
                       "well?",
            "1 additional picture(s) were relinked." }));
}

// Pictures 10 and 11 share the path gone/a.png. With searchReplaceAll on, relinking 10 must take
// 11 along, which makes two requests in the log; b.png has another path and gets none.
TEST_F(LinkTool6, TheFindListRelinksOnePictureWithItsOccurrences)
{
    Tools6Fixture f({ { .pictures = { { 10, "gone/a.png", LinkState::missing },
                            { 11, "gone/a.png", LinkState::missing }, { 12, "b.png" } } } });
    const QString found = f.tree.add("found/a.png", pictureBytes("found/a.png"));
    setPreference("searchReplaceAll", true);
    picinfo record = f.record(10);
    EXPECT_EQ(f.session.actions().tools.links.relinkOneFoundPicture(
                  record, GetIndexInDisplayPictureListByPictureID(10), found),
        0);
    EXPECT_EQ(f.hostPath(10), found);
    EXPECT_EQ(f.hostPath(11), found);
    EXPECT_EQ(f.record(11).status, gPictureStatusProfile.ok);
    EXPECT_EQ(relinksIn(f.log()).size(), 2);
}

} // namespace
} // namespace e2e6
