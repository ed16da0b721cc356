/*
 * Exercises the two startup steps of the engine: loading the launch values of the globals, then
 * sizing the picture lists from a count announced through the value channel. The count goes in
 * under id 105 and HandleInitialize acts on it, so the order of those two calls matters. All of
 * this state is global, which is why the fixture resets it both before and after each test.
 */
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include <gtest/gtest.h>

namespace scriptapp {
namespace {

using testing::RecordedAlerts;

class EngineStartup : public ::testing::Test {
protected:
    void SetUp() override { ResetScriptEngineState(); }
    void TearDown() override
    {
        // The limit is set on the class and not on one list, so it is lifted here to keep it from
        // reaching later tests.
        PictureList::setAllocationLimitForTesting(std::nullopt);
        ResetScriptEngineState();
    }
};

TEST_F(EngineStartup, LaunchSetsTheGlobalsAndKeepsTheOtherSettingsBits)
{
    // Neither settings word has kExtendedSelectionBit yet. Launch has to add it and keep the rest,
    // which tells setting a bit apart from overwriting the word.
    G_USERPREFS.settings.setFlags(kShowMasterPagesBit | 0x80);
    G_CURDLGSETTINGS.setFlags(kShowDuplicatesBit);
    // These values all differ from the ones expected after launch, so a global that launch failed
    // to touch would be noticed.
    G_SELECTEDFINDLISTROW = 4;
    G_STOPHANDLINGSORTING = true;
    G_REFRESHLISTAFTERSORTING = true;
    G_SUPPRESSMAINLISTEVENTS = true;
    gScriptEngine.triggerWasExpanded.fill(true);
    G_SAVEDHILITEDROWS = { 1, 2 };
    G_HILITEDROWSCOUNTER = 2;

    ASKAOrvella::LoadApplicationCGlobals();

    EXPECT_EQ(G_USERPREFS.settings.flags(), kExtendedSelectionBit | kShowMasterPagesBit | 0x80);
    EXPECT_EQ(G_CURDLGSETTINGS.flags(), kExtendedSelectionBit | kShowDuplicatesBit);
    EXPECT_TRUE(g_retainattributes);
    EXPECT_TRUE(g_replaceall);
    EXPECT_EQ(G_SELECTEDFINDLISTROW, -1);
    EXPECT_TRUE(G_OPENWITHCREATORENABLED);
    EXPECT_FALSE(G_STOPHANDLINGSORTING);
    EXPECT_FALSE(G_REFRESHLISTAFTERSORTING);
    for (const bool expanded : gScriptEngine.triggerWasExpanded)
        EXPECT_FALSE(expanded);
    EXPECT_TRUE(G_SAVEDHILITEDROWS.empty());
    EXPECT_EQ(G_HILITEDROWSCOUNTER, 0);
    EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);
}

// The lists are sized by the whole count and replace those held.
TEST_F(EngineStartup, InitializeSizesTheListsByTheWholeCount)
{
    // 40000 does not fit a signed 16-bit number, so it would expose a count narrowed on the way.
    // The negative count is treated as zero rows.
    const struct {
        SInt32 announced;
        SInt32 rows;
    } cases[] = { { 0, 0 }, { 3, 3 }, { 40000, 40000 }, { -5, 0 } };
    for (const auto& c : cases) {
        // Every case starts from two-row lists holding a picture with id 9, so that replacing them
        // can be told from merely resizing them.
        ASSERT_EQ(InitializePictureListsInMemory(2), noErr);
        G_DISPLAYPICCOUNT = 2;
        picinfo held {};
        held.firstKeyID = 9;
        G_FULLPICLIST.store(1, held);
        ASKAOrvella::SetIntValueToCGlobal(105, c.announced);
        ASKAOrvella::HandleInitialize();
        EXPECT_EQ(G_FULLPICCOUNT, c.rows);
        EXPECT_EQ(G_FULLPICLIST.capacity(), c.rows);
        EXPECT_EQ(G_DISPLAYPICLIST.capacity(), c.rows);
        EXPECT_EQ(FullListRowCount(), c.rows);
        EXPECT_EQ(DisplayListRowCount(), 0) << "no display row before the list is built";
        EXPECT_EQ(G_FULLPICLIST.firstRowWithID(9, c.rows), -1) << "the old rows are gone";
    }
}

TEST_F(EngineStartup, InitializeWithoutRoomSaysSoAndHoldsNoList)
{
    RecordedAlerts alerts;
    scriptside::ScriptSideTestWindows windows;
    auto* progressBar = windows.find({ QStringLiteral("iprogressbar") });
    progressBar->setVisible(true);
    ASSERT_EQ(InitializePictureListsInMemory(2), noErr);
    PictureList::setAllocationLimitForTesting(1000);
    // One more than the limit of 1000, so the allocation fails. The two-row lists were allocated
    // before the limit was set, and they must be gone as well.
    ASKAOrvella::SetIntValueToCGlobal(105, 1001);
    ASKAOrvella::HandleInitialize();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, QStringLiteral("Not enough memory to continue."));
    EXPECT_TRUE(alerts.alerts[0].informativeText.isEmpty());
    EXPECT_EQ(alerts.alerts[0].style, appkit::AlertStyle::Informational);
    EXPECT_EQ(G_FULLPICCOUNT, 0);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
    EXPECT_FALSE(G_FULLPICLIST.allocated());
    EXPECT_FALSE(G_DISPLAYPICLIST.allocated());
    EXPECT_FALSE(progressBar->isVisible());
}

} // namespace
} // namespace scriptapp
