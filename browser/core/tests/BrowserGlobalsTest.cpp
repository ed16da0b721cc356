#include "browser/core/BrowserGlobals.h"

#include "browser/core/tests/PictureListFixture.h"

#include <gtest/gtest.h>

namespace {

using BrowserGlobals = testsupport::PictureListTest;

TEST_F(BrowserGlobals, PageTableStopsAfterItsLastEntry)
{
    for (qint64 id = 1; id <= 19999; ++id)
        ASSERT_TRUE(G_SPREADINFOREC.append({ 1, id, 1 }));
    EXPECT_FALSE(G_SPREADINFOREC.append({ 1, 20000, 1 }));
    EXPECT_EQ(G_SPREADINFOREC.size(), 19999);
    EXPECT_EQ(G_SPREADINFOREC[19998].graphicID, 19999);
}

TEST_F(BrowserGlobals, ResetRestoresStartUpStateButKeepsProfileAndHooks)
{
    fillLists({ testsupport::makeRecord(1) });
    G_RENAMEPICCOUNT = 1;
    G_DOCSTATUS = { 1, 4, "Brochure" };
    G_PAGEINFOREC.append({ 1, 1, "1", "" });
    G_MASTERSPREADINFOREC.append({ 1, 2, "A-Master" });
    G_SUPPRESSMAINLISTEVENTS = true;
    G_UPDATESELECTED_ON = true;
    gPictureStatusProfile = kXTensionStatusProfile;
    gListRoutineHooks.updateSelectPopUp = [](bool) {};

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
    EXPECT_TRUE(bool(gListRoutineHooks.updateSelectPopUp));
}

} // namespace
