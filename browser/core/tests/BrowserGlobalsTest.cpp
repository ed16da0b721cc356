/*
 * Exercises the shared global state of the picture browser: the fixed capacity of its spread table
 * and three resets of different reach. Each reset test first moves the globals away from their
 * start values, calls the reset, then checks both what was cleared and what had to survive. The
 * globals outlive a single call, so a value left untouched by one reset is still there when the
 * next one runs.
 */
#include "browser/core/BrowserGlobals.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"

#include <gtest/gtest.h>

namespace {

using BrowserGlobals = testsupport::PictureListTest;

TEST_F(BrowserGlobals, PageTableStopsAfterItsLastEntry)
{
    // The ids run from 1 while the table's index runs from 0, so the last accepted id, 19999, is
    // found at index 19998.
    for (qint64 id = 1; id <= 19999; ++id)
        ASSERT_TRUE(G_SPREADINFOREC.append({ 1, id, 1 }));
    // A full table refuses the entry by returning false, and the size check after it shows that
    // nothing was appended or overwritten.
    EXPECT_FALSE(G_SPREADINFOREC.append({ 1, 20000, 1 }));
    EXPECT_EQ(G_SPREADINFOREC.size(), 19999);
    EXPECT_EQ(G_SPREADINFOREC[19998].graphicID, 19999);
}

TEST_F(BrowserGlobals, ResetRestoresStartUpStateButKeepsProfileAndActions)
{
    fillLists({ testsupport::makeRecord(1) });
    G_RENAMEPICCOUNT = 1;
    G_DOCSTATUS = { 1, 4, "Brochure" };
    G_PAGEINFOREC.append({ 1, 1, "1", "" });
    G_MASTERSPREADINFOREC.append({ 1, 2, "A-Master" });
    G_SUPPRESSMAINLISTEVENTS = true;
    G_UPDATESELECTED_ON = true;
    gPictureStatusProfile = kXTensionStatusProfile;
    BrowserActions actions;
    // An empty function is enough here, since the test asks only whether a hook is still installed
    // after the reset and never calls it.
    actions.sorting.updateSelectPopUp = [](bool) {};
    const InstalledActionsScope installed(actions);

    ResetBrowserGlobals();
    EXPECT_TRUE(G_FULLPICLIST.empty());
    EXPECT_TRUE(G_DISPLAYPICLIST.empty());
    EXPECT_EQ(G_FULLPICCOUNT, 0);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
    EXPECT_EQ(G_RENAMEPICCOUNT, 0);
    EXPECT_EQ(G_DOCSTATUS.horizontalUnits, 0);
    EXPECT_EQ(G_DOCSTATUS.verticalUnits, 0);
    EXPECT_EQ(G_DOCSTATUS.documentName, "[Document]");
    EXPECT_EQ(G_PAGEINFOREC.size(), 0);
    EXPECT_EQ(G_MASTERSPREADINFOREC.size(), 0);
    EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);
    EXPECT_FALSE(G_UPDATESELECTED_ON);
    EXPECT_EQ(gPictureStatusProfile.embedded, 7);
    EXPECT_TRUE(bool(InstalledBrowserActions().sorting.updateSelectPopUp));
}

TEST_F(BrowserGlobals, EachResetStartsAgainWhatItOwns)
{
    // Run before both resets, because the first one clears some of these values and the second
    // must again start from a state in which all of them are changed.
    const auto changeEverything = [] {
        fillLists({ testsupport::makeRecord(1) });
        G_DOCSTATUS = { 1, 4, "Brochure" };
        gInDesignAppPath = "/Applications/Host.app";
        G_GRIDVIEW_THUMBSPERROW = 7;
        G_SAVEDHILITEDROWS = { 1 };
        G_HILITEDROWSCOUNTER = 1;
        gThumbCreationCanceled = true;
        G_DOCUMENTPATH = { "/doc.indd" };
        G_TEMPFOLDERPATH = "/cache";
        firstTimeWindowShowing = false;
        gSearchInProgress = true;
        gPictureStatusProfile = kXTensionStatusProfile;
        Globals::setPreferenceValue("viewType", qint64(1));
    };

    changeEverything();
    // The document path, the cache folder and the search flag set above must survive this call,
    // while the thumbnails per row go from 7 back to 4.
    LoadApplicationCGlobals(); // a load: the lists and the load cycle, not what launch set
    EXPECT_EQ(G_FULLPICCOUNT, 0);
    EXPECT_EQ(G_DOCSTATUS.documentName, "[Document]");
    EXPECT_FALSE(gInDesignAppPath);
    EXPECT_EQ(G_GRIDVIEW_THUMBSPERROW, 4);
    EXPECT_TRUE(G_SAVEDHILITEDROWS.empty());
    EXPECT_EQ(G_HILITEDROWSCOUNTER, 0);
    EXPECT_FALSE(gThumbCreationCanceled);
    EXPECT_EQ(G_DOCUMENTPATH, QStringList { "/doc.indd" });
    EXPECT_EQ(G_TEMPFOLDERPATH, "/cache");
    EXPECT_FALSE(firstTimeWindowShowing);
    EXPECT_TRUE(gSearchInProgress);
    EXPECT_EQ(gPictureStatusProfile.embedded, 7);

    changeEverything();
    // This reset reaches further: it also clears what the load kept, returns to the application's
    // status profile and puts the stored viewType of 1 back to 0.
    ResetBrowserState(); // a fresh launch
    EXPECT_EQ(G_FULLPICCOUNT, 0);
    EXPECT_FALSE(gInDesignAppPath);
    EXPECT_TRUE(G_DOCUMENTPATH.isEmpty());
    EXPECT_FALSE(G_TEMPFOLDERPATH);
    EXPECT_TRUE(firstTimeWindowShowing);
    EXPECT_TRUE(gMustInitiateTraverseList);
    EXPECT_FALSE(gSearchInProgress);
    EXPECT_EQ(gPictureStatusProfile.embedded, kApplicationStatusProfile.embedded);
    EXPECT_EQ(Globals::preferenceValue("viewType"), QVariant(qint64(0))); // the default
}

} // namespace
