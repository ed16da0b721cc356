// Relinking and updating with the link tool against the simulated InDesign: a relink or an
// update counts only when InDesign, asked again, holds it; its other occurrences and the
// missing pictures of the found file's folder follow when the user says so.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/links/PictureRelinks.h"
#include "indesign/v7/tests/LinkToolFixture.h"
#include "sim/common/FileStamp.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

const QString kUpdateAllOccurrences = QStringLiteral("Update all picture occurrences as well?");
const QString kOtherMissing = QStringLiteral(
    "Other missing pictures are located in this folder. Update their links as well?");

// The relink calls take the picture's row beside its record. The row is looked up from the id at
// the time of the call, because a row is only a position in the displayed list.
qint64 displayRow(qint64 id)
{
    return GetIndexInDisplayPictureListByPictureID(id);
}

TEST(RelinkAndUpdate, NoNewPathOrNoDiskFileSendsNothing)
{
    // One picture has a path whose file is missing, the other has no path at all; these are the
    // two reasons for turning a relink down before InDesign is asked.
    LinkToolFixture f({ .pictures
        = { { 10, "pictures/a.tif", LinkState::missing }, { 20, {}, LinkState::noDiskFile } } });
    f.start();
    const QString found = f.tree.add("found/a.tif", pictureBytes("found/a.tif"));
    struct Case {
        qint64 id;
        QString newPath;
        // Decides only whether the user is told; the result code is the same either way.
        bool showingErrors;
        qint64 result;
        QString message; // of the alert shown, none when empty
        QString informativeText;
    };
    // The name comes from the record because this picture was placed without a path to take a name
    // from.
    const QString noDiskName = f.record(20).name;
    // Both refusals are tried quietly and then with errors shown. Picture 10 with an empty new
    // path gives kRelinkNoNewPath both times, and only the second call raises "Cannot relink
    // 'a.tif'.". Picture 20 is refused even though the found file exists.
    for (const Case& c :
        { Case { 10, {}, false, kRelinkNoNewPath, {}, {} },
            Case { 10, {}, true, kRelinkNoNewPath, "Cannot relink 'a.tif'.", "Unknown error (-3)" },
            Case { 20, found, false, kRelinkNoDiskFile, {}, {} },
            Case { 20, found, true, kRelinkNoDiskFile,
                "Cannot relink this picture: ", noDiskName } }) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that the count below covers this call alone.
        f.alerts.alerts.clear();
        EXPECT_EQ(f.links().relinkPictureWithNewPath(f.record(c.id), c.newPath, c.showingErrors),
            c.result);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.alerts.alerts.empty());
        } else {
            ASSERT_EQ(f.alerts.alerts.size(), 1u);
            EXPECT_EQ(f.alerts.alerts[0].message, c.message);
            EXPECT_EQ(f.alerts.alerts[0].informativeText, c.informativeText);
        }
    }
    // Checked once after the four cases: none of them reached InDesign, and picture 10 keeps its
    // old path.
    EXPECT_TRUE(f.requests.empty());
    EXPECT_EQ(f.record(10).posixPath, f.tree.path("pictures/a.tif"));
}

TEST(RelinkAndUpdate, ARelinkThatGivesANewIdIsReadAgainUnderIt)
{
    // Ids 10 and 11 are taken, so the simulated InDesign gives the relinked picture 12. Code that
    // went on asking for 10 after the relink would find nothing.
    LinkToolFixture f(
        { .pictures = { { 10, "pictures/a.tif", LinkState::missing }, { 11, "pictures/b.tif" } },
            .newIdOnRelink = true });
    f.start();
    const QString found = f.tree.add("found/a.tif", pictureBytes("found/a.tif"));
    // The caller's own record is passed in and rewritten by the call; the lines below read the new
    // id, path and status from it.
    picinfo record = f.record(10);
    EXPECT_EQ(f.session.actions().tools.links.relinkOneFoundPicture(record, displayRow(10), found),
        kRelinkDone);

    EXPECT_EQ(record.pictureID, 12);
    EXPECT_EQ(record.posixPath, found);
    EXPECT_EQ(record.status, gPictureStatusProfile.ok);
    // Looking up an id that is gone gives a record with pictureID -1, so this shows that the old
    // entry was replaced and not left beside the new one.
    EXPECT_EQ(f.record(10).pictureID, -1);
    EXPECT_EQ(f.hostLink(12).path, found);
    // The displayed list is read separately from the caller's record, since a correct record alone
    // would not prove that the user sees the new path.
    picinfo shown;
    ASSERT_TRUE(GetPictureRowDataFromDisplayList(displayRow(12), &shown));
    EXPECT_EQ(shown.posixPath, found);
}

// InDesign refuses the relink, or answers success and leaves the link as it was: either way the
// relink failed, the lists show the picture as InDesign holds it and the user is told.
class RefusedRelink : public ::testing::TestWithParam<LinkFault> { };

TEST_P(RefusedRelink, IsAFailure)
{
    // Two occurrences of the same missing file, so that a wrongly continued batch would show up as
    // a request for 11.
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif", LinkState::missing },
                            { 11, "pictures/a.tif", LinkState::missing } } });
    f.start();
    const QString found = f.tree.add("found/a.tif", pictureBytes("found/a.tif"));
    const LinkFault fault = GetParam();
    // The fault applies to whatever request comes in, for both pictures and both calls below.
    f.faults = [fault](LinkRequest, qint64, const QString&) { return fault; };

    picinfo record = f.record(10);
    EXPECT_EQ(
        f.session.actions().tools.links.relinkOnePicture(record, displayRow(10), found, true, true),
        kRelinkNotTaken);
    EXPECT_EQ(f.alerts.messages(), QStringList { "Cannot relink 'a.tif'." });
    // Read afresh, so the second call starts from what the lists hold after the first failure and
    // not from a record that call may have changed.
    record = f.record(10);
    EXPECT_EQ(f.session.actions().tools.links.relinkOneFoundPicture(record, displayRow(10), found),
        kRelinkNotTaken);
    // The other occurrence is not tried after a failure.
    EXPECT_EQ(f.requests,
        (std::vector<HostRequest> { { LinkRequest::relink, 10 }, { LinkRequest::relink, 10 } }));
    // Checked for both pictures: neither the record nor InDesign's link may show the found file
    // after a failed relink.
    for (qint64 id : { 10, 11 }) {
        EXPECT_EQ(f.record(id).status, gPictureStatusProfile.missing);
        EXPECT_EQ(f.hostLink(id).path, f.tree.path("pictures/a.tif"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedRelink,
    ::testing::Values(LinkFault::refused, LinkFault::ignored),
    [](const ::testing::TestParamInfo<LinkFault>& info) {
        // Names the two runs, so a failure reads "refused" or "ignored" instead of a bare index.
        return info.param == LinkFault::refused ? "refused" : "ignored";
    });

// A missing picture placed three times, relinked by updating it; another missing picture of
// the same folder is offered afterwards whatever the answer about the occurrences.
class ThreeOccurrences : public ::testing::TestWithParam<bool> { };

TEST_P(ThreeOccurrences, FollowOnlyWhenTheUserSaysSo)
{
    const bool updateAll = GetParam();
    // Three occurrences of a.tif and one other picture, b.tif, from the same folder. Two questions
    // can follow the relink, one about the occurrences and one about b.tif.
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif", LinkState::missing },
                            { 11, "pictures/a.tif", LinkState::missing },
                            { 12, "pictures/a.tif", LinkState::missing },
                            { 13, "pictures/b.tif", LinkState::missing } } });
    f.start();
    const QString found = f.tree.add("found/a.tif", pictureBytes("found/a.tif"));
    // Without this file in the folder of the chosen one there would be no other missing picture to
    // offer, and the second question would not come.
    f.tree.add("found/b.tif", pictureBytes("found/b.tif"));
    // The middle occurrence is selected, so the others lie on both sides of it and a search that
    // only looked onwards from the selection would miss picture 10.
    f.select({ 11 });
    // One panel answer holding one file: the picture is missing, so the update button has to ask
    // for a replacement.
    f.alerts.chosen = { { found } };
    // Answers in the order of the questions: 0 accepts and 1 cancels. The first varies with the
    // parameter, while the second is always a cancel, so b.tif must stay missing in both runs.
    f.alerts.buttons = { updateAll ? 0 : 1, 1 };
    f.links().updateSelectedPicturesButtonAction();

    ASSERT_EQ(f.alerts.panels.size(), 1u);
    EXPECT_EQ(f.alerts.panels[0].message, "Choose a file to replace \"a.tif\"");
    // Both questions are expected in both runs: turning down the occurrences does not suppress the
    // one about the folder.
    EXPECT_EQ(f.alerts.messages(), (QStringList { kUpdateAllOccurrences, kOtherMissing }));
    EXPECT_EQ(f.hostLink(11).path, found);
    // The two occurrences that were not selected. With a cancel they keep the old path and stay
    // missing, although the selected one was relinked.
    for (qint64 id : { 10, 12 }) {
        EXPECT_EQ(f.hostLink(id).path, updateAll ? found : f.tree.path("pictures/a.tif"));
        EXPECT_EQ(f.record(id).status,
            updateAll ? gPictureStatusProfile.ok : gPictureStatusProfile.missing);
    }
    EXPECT_EQ(f.record(13).status, gPictureStatusProfile.missing);
    EXPECT_EQ(f.selectedIDs(), std::vector<qint64> { 11 });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ThreeOccurrences, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "UpdateAllOccurrences" : "Cancel";
    });

// Two missing pictures whose files lie in the folder of a newly found file: one question for
// both. A picture named B.TIF is not the folder's b.tif.
class SameFolder : public ::testing::TestWithParam<bool> { };

TEST_P(SameFolder, OneQuestionForTheOtherMissingPictures)
{
    const bool updateLinks = GetParam();
    // Picture 10 is the one relinked by hand. Pictures 11 and 12 can be found by file name in the
    // new folder, though 12 came from a different old folder, so the match is by name and not by
    // the former path.
    LinkToolFixture f(
        { .pictures = { { 10, "pictures/c.tif", LinkState::missing },
              { 11, "pictures/a.tif", LinkState::missing }, { 12, "old/b.tif", LinkState::missing },
              { 13, "pictures/B.TIF", LinkState::missing } } });
    f.start();
    const QString found = f.tree.add("found/c.tif", pictureBytes("found/c.tif"));
    f.tree.add("found/a.tif", pictureBytes("found/a.tif"));
    f.tree.add("found/b.tif", pictureBytes("found/b.tif"));
    // A folder with exactly the wanted name: an entry counts as found only when it is a file, so
    // picture 13 must not be linked to it.
    f.tree.addFolder("found/B.TIF");
    f.select({ 10 });
    f.alerts.chosen = { { found } };
    f.alerts.buttons = { updateLinks ? 0 : 1 };
    f.links().updateSelectedPicturesButtonAction();

    // The first alert is indexed below, so the test ends here if there is none.
    ASSERT_GE(f.alerts.alerts.size(), 1u);
    EXPECT_EQ(f.alerts.alerts[0].message, kOtherMissing);
    // The question names one picture only, the first of those found: 11 comes before 12.
    EXPECT_EQ(f.alerts.alerts[0].informativeText, "First missing picture: a.tif");
    EXPECT_EQ(f.alerts.alerts[0].buttons, (QStringList { "Update Links", "Cancel" }));
    // Accepting brings a closing message with the count. It is 2, for pictures 11 and 12: picture
    // 10 was relinked before the question and 13 has no match.
    if (updateLinks) {
        EXPECT_EQ(f.alerts.messages(),
            (QStringList { kOtherMissing, "2 additional picture(s) were relinked." }));
    } else {
        EXPECT_EQ(f.alerts.messages(), QStringList { kOtherMissing });
    }
    EXPECT_EQ(f.hostLink(10).path, found);
    EXPECT_EQ(f.hostLink(11).path,
        updateLinks ? f.tree.path("found/a.tif") : f.tree.path("pictures/a.tif"));
    EXPECT_EQ(
        f.hostLink(12).path, updateLinks ? f.tree.path("found/b.tif") : f.tree.path("old/b.tif"));
    EXPECT_EQ(f.record(13).status, gPictureStatusProfile.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SameFolder, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "UpdateLinks" : "Cancel";
    });

// The update took when InDesign records the file as it is now and Orvella reads it OK.
void expectUpdated(LinkToolFixture& f, qint64 id, bool updated)
{
    // Names the picture in a failure, because the helper is called for several of them.
    SCOPED_TRACE(id);
    // Taken from the file on disk at the time of the check, to be compared with the modification
    // time InDesign keeps in its link.
    const std::optional<sim::FileStamp> stamp = sim::fileStamp(f.hostLink(id).path);
    ASSERT_TRUE(stamp);
    // One comparison covers both outcomes: the times must agree after an update and must differ
    // when it was refused.
    EXPECT_EQ(f.hostLink(id).modified == stamp->modified, updated);
    EXPECT_EQ(
        f.record(id).status, updated ? gPictureStatusProfile.ok : gPictureStatusProfile.modified);
}

TEST(RelinkAndUpdate, UpdateAllModifiedCountsWhatItFoundAndTellsWhatDidNotUpdate)
{
    struct Case {
        const char* what;
        std::vector<PlacedPicture> pictures;
        // Ids of the pictures whose update InDesign turns down in this case.
        std::vector<qint64> refused;
        QString title;
        QString informativeText;
    };
    // In the last case pictures 10 and 11 are modified and 12 is missing. The title counts the two
    // modified ones whether or not they could be updated, and 11, being refused, makes the "1
    // could not be updated."; the missing picture is in neither number.
    const std::vector<Case> cases {
        { "none modified", { { 10, "pictures/a.tif" } }, {}, "No modified pictures were found.",
            {} },
        { "one", { { 10, "pictures/a.tif", LinkState::modified }, { 11, "pictures/b.tif" } }, {},
            "One modified picture was found.", {} },
        { "two, one refused",
            { { 10, "pictures/a.tif", LinkState::modified },
                { 11, "pictures/b.tif", LinkState::modified },
                { 12, "pictures/c.tif", LinkState::missing } },
            { 11 }, "2 modified pictures were found.", "1 could not be updated." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, so updates and alerts of one case cannot leak into the
        // next.
        LinkToolFixture f({ .pictures = c.pictures });
        f.start();
        // Only ids on the case's list are refused; the others go through, which shows that one
        // failure does not stop the rest.
        f.faults = [&](LinkRequest, qint64 id, const QString&) {
            return std::count(c.refused.begin(), c.refused.end(), id) ? LinkFault::refused
                                                                      : LinkFault::none;
        };
        f.links().updateAllModifiedButtonAction();
        // One alert in each case, also when no modified picture was found.
        ASSERT_EQ(f.alerts.alerts.size(), 1u);
        EXPECT_EQ(f.alerts.alerts[0].message, c.title);
        EXPECT_EQ(f.alerts.alerts[0].informativeText, c.informativeText);
        // Pictures that were not modified are skipped. A refused one is expected to be still
        // modified, with the old time in InDesign's link.
        for (const PlacedPicture& picture : c.pictures) {
            if (picture.state == LinkState::modified)
                expectUpdated(
                    f, picture.id, std::count(c.refused.begin(), c.refused.end(), picture.id) == 0);
        }
    }
}

TEST(RelinkAndUpdate, UpdateSelectedUpdatesOnlyTheModifiedPicture)
{
    LinkToolFixture f({ .pictures
        = { { 10, "pictures/a.tif" }, { 11, "pictures/b.tif", LinkState::modified } } });
    f.start();
    f.select({ 10, 11 });
    f.links().updateSelectedPicturesButtonAction();

    // Picture 10 is selected too but already up to date, so no request may be sent for it.
    EXPECT_EQ(f.requests, (std::vector<HostRequest> { { LinkRequest::update, 11 } }));
    expectUpdated(f, 11, true);
    // No alert and no file panel: here the selected update finishes silently, unlike the update of
    // all modified pictures, which reported its count in the cases above.
    EXPECT_TRUE(f.alerts.alerts.empty());
    EXPECT_TRUE(f.alerts.panels.empty());
    EXPECT_EQ(f.selectedIDs(), (std::vector<qint64> { 10, 11 }));
}

} // namespace
} // namespace e2e
