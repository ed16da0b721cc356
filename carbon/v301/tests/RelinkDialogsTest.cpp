// The Relink and Unlink dialogs opened by the built host: their texts and check boxes as the
// picture has a disk file or not, what their answers leave, and a cancel that changes nothing.
#include "carbon/v301/RelinkDialogs.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/LinkActions.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

using carbon::test::argumentsOf;
using carbon::test::click;
using carbon::test::HostedOrvella301;
using carbon::test::whileDialogShows;
using sim::quarkxpress::HostOp;
using namespace v5;

// Finds a dialog item by its object name, such as "item5" for 5, and by its widget type, so an
// item of another type counts as not found. The check is an EXPECT because a function that returns
// a value cannot use ASSERT; the test goes on after a failure.
template <typename Widget> Widget* itemOf(QWidget& window, int id)
{
    auto* widget = window.findChild<Widget*>(QStringLiteral("item%1").arg(id));
    EXPECT_NE(widget, nullptr) << "item " << id;
    return widget;
}

// Runs the event loop instead of sleeping, so the dialog's timers and paints go on while the time
// passes. Each turn handles events for at most about 20 milliseconds before the clock is looked at
// again.
void waitTicks(int milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Pending events are handled first, so the picture shows the effect of the last click.
void saveScreenshot(QWidget& window, const char* name)
{
    QApplication::processEvents();
    window.grab().save(QDir(testsupport::screenshotsFolder()).filePath(QString::fromLatin1(name)));
}

// A layout of two boxes, 1 and 2, that share one file, and a second file of the same name in
// another folder to relink to. The layout must be open before its pictures are counted, and the
// full list must be built before the display list made from it.
struct Relinked {
    Relinked()
    {
        for (const char* name : { "old.tif", "new/old.tif" })
            tree.add(name, carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree,
            { v5::test::PictureBox(tree, 1, 1, "old.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 1, "old.tif", "TIFF") });
        EXPECT_EQ(InitializePictureListsInMemory<picinfo>(v401::GetNumberOfDocPictures()), noErr);
        BuildFullPictureList();
        v401::BuildDisplayPictureList(true, true);
        // These options are globals that outlive the host. They are set here and put back in the
        // destructor, so a case that unchecks a box does not change how the next one starts.
        g_replaceall = true;
        g_retainattributes = true;
    }
    ~Relinked()
    {
        g_replaceall = true;
        g_retainattributes = true;
    }
    // Looks the row up by box, so the tests do not depend on the order of the display list. A box
    // that is not listed gives -1.
    std::int32_t rowOf(boxid32 id) const
    {
        for (std::int32_t row = 0; row < Lists().display.count(); ++row)
            if (Lists().display[row].header.boxID == id)
                return row;
        return -1;
    }
    // Reads the path from the host's own document and not from the picture lists, so it shows what
    // the relink did to the layout. The box must exist and hold a picture.
    QString path(boxid32 id) const
    {
        return hosted.host->documents().currentLayout()->findBox(id)->picture->path;
    }

    // Declared before the host, so the files are there while the host is constructed and are
    // removed only after it is gone.
    testsupport::FixtureTree tree;
    HostedOrvella301 hosted { HostedOrvella301::Example::closed };
};

// Box 1 is relinked in each case, and box 2 tells whether the other uses of the file followed. The
// third case unchecks the option and then cancels, to show that neither the paths nor the option
// take the change.
TEST(RelinkDialog301, ConfirmedItRelinksAsItsBoxesSayCancelledNothingChanges)
{
    const struct {
        bool confirmed;
        bool uncheckReplaceAll;
        const char* secondPath; // of the other box of the same file
    } cases[] = {
        { true, false, "new/old.tif" },
        { true, true, "old.tif" },
        { false, true, "old.tif" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.confirmed << c.uncheckReplaceAll);
        Relinked relinked;
        // The first function opens the dialog and returns when it has ended; the second works on
        // its window meanwhile. The checks after this call therefore see the finished answer.
        whileDialogShows(
            *relinked.hosted.host,
            [&] { RunRelinkDialog(relinked.rowOf(1), relinked.tree.path("new/old.tif")); },
            [&](QWidget& window) {
                // The old and the new file are both called old.tif and differ only in their
                // folder, so the two labels read the same.
                EXPECT_EQ(itemOf<QLabel>(window, 5)->text(), "old.tif");
                EXPECT_EQ(itemOf<QLabel>(window, 8)->text(), "old.tif");
                auto* retain = itemOf<QCheckBox>(window, 9);
                auto* replaceAll = itemOf<QCheckBox>(window, 10);
                EXPECT_TRUE(retain->isChecked());
                EXPECT_TRUE(replaceAll->isChecked());
                EXPECT_TRUE(replaceAll->isEnabled());
                if (c.uncheckReplaceAll)
                    click(replaceAll);
                if (c.confirmed) {
                    // Lets the dialog's timer run on, so that drawing the icons again at a later
                    // tick would raise the count above 1.
                    waitTicks(400);
                    EXPECT_EQ(
                        argumentsOf(*relinked.hosted.host, HostOp::xdDrawItemFileIcon).size(), 1)
                        << "the images are drawn on the first tick only";
                    saveScreenshot(window, "orvella301-relink.png");
                    // Item 1 confirms. In the cancelled case the function returns without this
                    // click, and the dialog ends with g_usercanceled set.
                    click(itemOf<QWidget>(window, 1));
                }
            });
        EXPECT_EQ(g_usercanceled, !c.confirmed);
        EXPECT_EQ(relinked.path(1), relinked.tree.path(c.confirmed ? "new/old.tif" : "old.tif"));
        // With replace all on, box 2 moves to new/old.tif along with box 1; with it off, box 2
        // stays at old.tif.
        EXPECT_EQ(relinked.path(2), relinked.tree.path(c.secondPath));
        // Only the case that both unchecks and confirms leaves false here.
        EXPECT_EQ(g_replaceall, !(c.confirmed && c.uncheckReplaceAll))
            << "a cancel leaves the options as they were";
    }
}

TEST(RelinkDialog301, APictureWithoutADiskFileCannotChangeReplaceAll)
{
    Relinked relinked;
    // Changes the row after the lists are built, so the dialog takes the state from the record:
    // old.tif itself is still on disk.
    Lists().display[relinked.rowOf(1)][kDiskFile].value[0] = kNoDiskFile;
    // Set to false beforehand, so that the disabled box has to show the stored option, and
    // confirming has to leave it alone.
    g_replaceall = false;
    whileDialogShows(
        *relinked.hosted.host,
        [&] { RunRelinkDialog(relinked.rowOf(1), relinked.tree.path("new/old.tif")); },
        [&](QWidget& window) {
            auto* replaceAll = itemOf<QCheckBox>(window, 10);
            EXPECT_FALSE(replaceAll->isEnabled());
            EXPECT_FALSE(replaceAll->isChecked());
            // The other option can still be changed: it goes from checked to unchecked, and
            // confirming stores that.
            click(itemOf<QCheckBox>(window, 9));
            click(itemOf<QWidget>(window, 1));
        });
    EXPECT_FALSE(g_usercanceled);
    EXPECT_FALSE(g_replaceall);
    EXPECT_FALSE(g_retainattributes);
}

// The two radio buttons, items 3 and 4, stand for the answers 1 and 2. Leaving the dialog without
// confirming gives 0, whichever button was checked.
TEST(UnlinkDialog301, ItsAnswerIsTheChosenButtonOrZeroWhenCancelled)
{
    const struct {
        int clicked; // 0: none, then the window closed
        std::int16_t answer;
    } cases[] = { { 0, 0 }, { 3, 1 }, { 4, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        HostedOrvella301 hosted { HostedOrvella301::Example::closed };
        // No case expects -1, so an answer that was never assigned cannot pass.
        std::int16_t answer = -1;
        whileDialogShows(
            *hosted.host, [&] { answer = RunUnlinkDialog(); },
            [&](QWidget& window) {
                auto* keepName = itemOf<QRadioButton>(window, 3);
                auto* noDiskFile = itemOf<QRadioButton>(window, 4);
                EXPECT_TRUE(keepName->isChecked());
                EXPECT_FALSE(noDiskFile->isChecked());
                // Returning with nothing clicked leaves the dialog unconfirmed, which is the case
                // of answer 0.
                if (!c.clicked)
                    return;
                auto* chosen = itemOf<QRadioButton>(window, c.clicked);
                click(chosen);
                EXPECT_TRUE(chosen->isChecked());
                // Exactly one of the two is checked after the click, also when the chosen one was
                // checked from the start.
                EXPECT_NE(keepName->isChecked(), noDiskFile->isChecked());
                if (c.clicked == 4)
                    saveScreenshot(window, "orvella301-unlink.png");
                click(itemOf<QWidget>(window, 1));
            });
        EXPECT_EQ(answer, c.answer);
        // The global holds the same answer as the return value, and a cancel sets it to 0 too.
        EXPECT_EQ(g_unlinkselection, c.answer);
    }
}

} // namespace
} // namespace carbon::v301
