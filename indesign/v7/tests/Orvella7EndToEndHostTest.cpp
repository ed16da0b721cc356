// The load cycle against the simulated InDesign hosted in the test's process, changed the way
// a user changes it between two visits to the program: what reloads, the modal-dialog wait,
// a script error, the documents pop-up, InDesign's selection and graphics that get new ids.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "platform/filemanager/HFSPath.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace e2e {
namespace {

using sim::indesign::Graphic;

// The sample's picture count before a test changes it; the expectations below are given relative
// to it.
constexpr int kSamplePictures = 16;

QLabel& stateText(HostedInDesignFixture& f)
{
    return *f.mainWindow.noDocumentInfoTextField();
}

// The simulated host's own list, not a copy. An edit changes what InDesign answers the next time
// it is asked and leaves the program's list as it was.
QList<Graphic>& sampleGraphics(HostedInDesignFixture& f)
{
    return f.sample().document.graphics;
}

// One case of the recheck test: what happens in InDesign while the user is there, and what the
// program should have done about it on return.
struct HostChange {
    const char* what;
    std::function<void(HostedInDesignFixture&)> change;
    // Reloads after the first load, which is not counted: the case with no change expects 0.
    int reloads;
    int pictures; // listed after coming back
    // Set only where the first return must hold back. The search case has 0 reloads at first and 1
    // here; a case left at -1 expects its earlier count to stand.
    int reloadsOnceAllowed = -1; // coming back once more with no tool running; -1: as reloads
};

class Orvella7EndToEndRecheck : public ::testing::TestWithParam<HostChange> { };

// Loads, applies the change, comes back twice and compares the running total of reloads each time.
// The second return catches a reload that fails to bring the list in step, since that would reload
// again.
TEST_P(Orvella7EndToEndRecheck, ComingBackReloadsOnlyOnAChange)
{
    HostedInDesignFixture f;
    f.start();
    // The later counts mean nothing unless the sample was fully listed first.
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    GetParam().change(f);
    f.switchBackFromInDesign();
    EXPECT_EQ(f.reloads, GetParam().reloads);
    // In the search case this is still 16 although InDesign now has 15 graphics: the list stays as
    // it was while the tool runs.
    EXPECT_EQ(G_DISPLAYPICCOUNT, GetParam().pictures);
    // After a reload the list is in step with InDesign: coming back again changes nothing.
    gSearchInProgress = false;
    // With the search flag cleared just above, a change that was held back is picked up on this
    // return.
    f.switchBackFromInDesign();
    const int later = GetParam().reloadsOnceAllowed;
    EXPECT_EQ(f.reloads, later < 0 ? GetParam().reloads : later);
}

INSTANTIATE_TEST_SUITE_P(HostChanges, Orvella7EndToEndRecheck,
    ::testing::Values(HostChange { "nothing", [](HostedInDesignFixture&) {}, 0, kSamplePictures },
        HostChange { "graphics reordered",
            [](HostedInDesignFixture& f) {
                // The same ids in another order are no change, so the comparison must not depend
                // on the order InDesign lists them in.
                std::reverse(sampleGraphics(f).begin(), sampleGraphics(f).end());
            },
            0, kSamplePictures },
        HostChange { "a graphic deleted",
            [](HostedInDesignFixture& f) {
                sampleGraphics(f).removeIf([](const Graphic& g) { return g.id == 300; });
            },
            1, kSamplePictures - 1 },
        HostChange { "a graphic placed",
            [](HostedInDesignFixture& f) {
                // Copied before the append, because growing the list may move its elements. The
                // copy needs its own id or two graphics would share one.
                Graphic copy = sampleGraphics(f).front();
                copy.id = f.sample().document.nextGraphicId();
                sampleGraphics(f).append(copy);
            },
            1, kSamplePictures + 1 },
        HostChange { "a graphic replaced by one with a new id",
            [](HostedInDesignFixture& f) {
                // The count stays at 16, so only a comparison of the ids themselves can notice
                // this.
                sampleGraphics(f)[3].id = f.sample().document.nextGraphicId();
            },
            1, kSamplePictures },
        HostChange { "another document in front",
            [](HostedInDesignFixture& f) {
                // A failed ASSERT in these lambdas leaves the lambda only; the test body carries
                // on with its own checks.
                ASSERT_TRUE(f.app().bringToFront(QStringLiteral("Second Layout.indd")));
            },
            1, 3 },
        HostChange { "a document opened behind the front one",
            [](HostedInDesignFixture& f) {
                // Opening a document may change which one is in front, so the sample is brought
                // forward again. What differs afterwards is the set of open documents alone.
                const QString copy = f.tree.path("work/Third Layout.indd");
                ASSERT_TRUE(QFile::copy(f.secondPath, copy));
                ASSERT_TRUE(f.app().open(copy));
                ASSERT_TRUE(f.app().bringToFront(QStringLiteral("Sample Layout.indd")));
            },
            1, kSamplePictures },
        HostChange { "the front document saved elsewhere",
            [](HostedInDesignFixture& f) {
                // Only the path changes; the graphics and their ids are untouched.
                f.sample().document.path = f.tree.path("work/Sample Layout copy.indd");
            },
            1, kSamplePictures },
        HostChange { "a graphic deleted while a search runs",
            [](HostedInDesignFixture& f) {
                // The host really has one picture fewer here, so the missing reload is due to the
                // flag and not to a lack of change.
                sampleGraphics(f).removeIf([](const Graphic& g) { return g.id == 300; });
                gSearchInProgress = true;
            },
            0, kSamplePictures, 1 }),
    [](const ::testing::TestParamInfo<HostChange>& info) {
        // GoogleTest takes only letters, digits and underscores in these names: "a graphic placed"
        // becomes "a_graphic_placed". The texts must stay distinct after the replacement.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Orvella7EndToEnd, ModalDialogWaitEndsWhenTheDialogCloses)
{
    HostedInDesignFixture f;
    // Set before start(), so that the first load already meets the dialog.
    f.app().setModalDialogOpen(true);
    f.start();
    EXPECT_EQ(stateText(f).text(), "A modal dialog is open in Adobe InDesign CC 2015");
    // isHidden() asks for the label's own state, so the answer does not depend on the window being
    // on screen.
    EXPECT_FALSE(stateText(f).isHidden());
    EXPECT_FALSE(f.mainWindow.reloadPictureListButton()->isEnabled());
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);

    // Still waiting a moment later; the window keeps answering meanwhile.
    EXPECT_FALSE(waitUntil([] { return G_DISPLAYPICCOUNT > 0; }, 1200));
    EXPECT_TRUE(f.window.isWaitingForModalDialog());

    f.app().setModalDialogOpen(false);
    // No call tells the program that the dialog has closed; it has to find out by itself while
    // waitUntil lets events run.
    ASSERT_TRUE(waitUntil([] { return G_DISPLAYPICCOUNT == kSamplePictures; }));
    EXPECT_FALSE(f.window.isWaitingForModalDialog());
    EXPECT_TRUE(stateText(f).isHidden());
    EXPECT_TRUE(f.mainWindow.reloadPictureListButton()->isEnabled());
}

TEST(Orvella7EndToEnd, DocumentGlobalsErrorShowsInDesignsMessage)
{
    HostedInDesignFixture f;
    // Replaces the host's answer to one event before the load sends it. The reply carries an error
    // number and a text, and the text alone is what the user must see.
    f.host.handlers().install(FourCC("K2  "), FourCC("dglb"), [](const AppleEvent&) {
        return ae::Reply::failure(-2741, QStringLiteral("The document is damaged."));
    });
    f.start();
    EXPECT_EQ(stateText(f).text(), "The document is damaged.");
    EXPECT_FALSE(stateText(f).isHidden());
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
}

TEST(Orvella7EndToEnd, FollowsInDesignsSelectionAtEveryLoad)
{
    HostedInDesignFixture f;
    // Selected as 260, 250 but expected as 250, 260: the order of selecting is not kept.
    ASSERT_TRUE(f.app().select(f.sample(), { 260, 250 }));
    f.start();
    EXPECT_EQ(HostedInDesignFixture::selectedIDs(), (std::vector<qint64> { 250, 260 }));
    EXPECT_EQ(f.mainWindow.pictureCountTextField()->text(), "16 pictures; 2 selected");

    // A reload for a change in InDesign takes its selection again.
    ASSERT_TRUE(f.app().select(f.sample(), { 305 }));
    // Deleting 250 provides the change that makes the program reload. It is not part of the new
    // selection, so 305 must be all that is left.
    sampleGraphics(f).removeIf([](const Graphic& g) { return g.id == 250; });
    f.switchBackFromInDesign();
    EXPECT_EQ(f.reloads, 1);
    EXPECT_EQ(HostedInDesignFixture::selectedIDs(), (std::vector<qint64> { 305 }));
}

TEST(Orvella7EndToEnd, DocumentsPopUpBringsTheDocumentToFrontInInDesign)
{
    HostedInDesignFixture f;
    f.start();
    // The front document comes first in this list, which the check after the switch relies on.
    ASSERT_EQ(G_DOCUMENTPATH, (QStringList { f.samplePath, f.secondPath }));

    // Entries count from 1 here: 2 stands for the second path, at index 1 of G_DOCUMENTPATH.
    f.window.documentsPopUpAction(2);
    EXPECT_EQ(f.app().documentPaths().value(0), f.secondPath);
    EXPECT_EQ(HostedInDesignFixture::displayedIDs(), (std::vector<qint64> { 401, 405, 407 }));
    EXPECT_EQ(G_DOCUMENTPATH, (QStringList { f.secondPath, f.samplePath }));
}

TEST(Orvella7EndToEnd, GraphicsRelinkedWithNewIdsAreReKeyedWithoutAReload)
{
    HostedInDesignFixture f;
    ASSERT_TRUE(f.app().bringToFront(QStringLiteral("Second Layout.indd")));
    f.start();
    ASSERT_EQ(HostedInDesignFixture::displayedIDs(), (std::vector<qint64> { 401, 405, 407 }));

    // The script takes the new file as an HFS path. The conversion can come back empty, hence the
    // check before it is dereferenced.
    const auto logo = HFSPathFromPOSIXPath(f.picture("logo.png"));
    ASSERT_TRUE(logo);
    // InDesign gives the relinked graphic a new id, 407 becoming 408. The displayed record takes
    // it over during this call, before the program looks at InDesign again.
    EXPECT_EQ(f.script.relinkPictureWithNewPath({ { "indesignPath", *gInDesignAppPath },
                  { "thePictureID", 407 }, { "theNewPath", *logo }, { "showError", 0 } }),
        QVariant(true));
    EXPECT_EQ(HostedInDesignFixture::displayedIDs(), (std::vector<qint64> { 401, 405, 408 }));

    // The ids already agree, so the return finds nothing to reload. Without the new key in the
    // list, 408 would look like a replaced graphic.
    f.switchBackFromInDesign();
    EXPECT_EQ(f.reloads, 0);
}

} // namespace
} // namespace e2e
