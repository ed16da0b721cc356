// Triggers as the script side sees them: each firing changes its button's bounds, and the
// handler it runs reads the engine's values and writes its answers before the firing returns.

#include "scriptapp/window/Triggers.h"

#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace scriptapp {
namespace {

using scriptside::FakeTriggerHandlers;
using scriptside::ScriptSideTestWindows;

// Fires triggers at scripted windows whose fake handlers record each firing, then checks the
// recorded button, width, values and selection. The script engine's state is global, so it is
// reset before and after each test; otherwise the flags and inputs of one test would reach the
// next. The handlers are built on the main window, so the windows are declared first and outlive
// them.
class Triggers : public ::testing::Test {
protected:
    void SetUp() override { ResetScriptEngineState(); }
    void TearDown() override { ResetScriptEngineState(); }

    int width(const char* button)
    {
        return windows.find({ QString::fromUtf8(button) })->bounds().width();
    }

    ScriptSideTestWindows windows;
    FakeTriggerHandlers handlers { windows.main() };
};

TEST_F(Triggers, OneFiredTwiceReturnsToItsWidthAndEachKeepsItsOwnFlag)
{
    // The width is read before anything fires, as each firing moves it by one: Relink goes to
    // first + 1 and then back to first.
    const int first = width("Trigger1-Relink");
    EXPECT_EQ(FireTrigger(Trigger::Relink), noErr);
    EXPECT_EQ(width("Trigger1-Relink"), first + 1);
    EXPECT_EQ(FireTrigger(Trigger::Print), noErr);
    EXPECT_EQ(width("Trigger6-Print"), first + 1);
    EXPECT_EQ(FireTrigger(Trigger::Relink), noErr);
    EXPECT_EQ(width("Trigger1-Relink"), first);
    // Print fired once and stays expanded; Relink fired twice and is back, so its flag is false.
    // One shared flag would have made Print's firing contract its button.
    EXPECT_TRUE(gScriptEngine.triggerWasExpanded[std::size_t(Trigger::Print)]);
    EXPECT_FALSE(gScriptEngine.triggerWasExpanded[std::size_t(Trigger::Relink)]);
    ASSERT_EQ(handlers.firings.size(), 3u);
    EXPECT_EQ(handlers.firings[0].button, "Trigger1-Relink");
    EXPECT_EQ(handlers.firings[0].width, first + 1);
    EXPECT_EQ(handlers.firings[2].width, first);
}

TEST_F(Triggers, HandlersReadTheirInputsAndAnswerBeforeTheFiringReturns)
{
    G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = 1;
    G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = 241;
    G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = 3;
    std::strcpy(G_PICINFO_FROMCTOAPPLESCRIPT.newPath, "Disk:Fotos:boats.jpg");
    G_FROMCTOAS_LISTROW = 17;
    // Only the ReloadPic handler answers. It writes global 119, which the engine side reads back
    // as firstKeyID as soon as FireTrigger returns.
    handlers.work = [](const scriptside::TriggerFiring& firing) {
        if (firing.button == "Trigger2-ReloadPic")
            ASKAOrvella::SetIntValueToCGlobal(119, 242);
    };

    FireTrigger(Trigger::Relink);
    FireTrigger(Trigger::ReloadPic);
    EXPECT_EQ(G_PICINFO_FROMINDESIGN.firstKeyID, 242) << "answered inside the firing";
    FireTrigger(Trigger::EmbedPic);
    windows.pictureList().appendRow();
    windows.pictureList().appendRow();
    windows.pictureList().appendRow();
    // The list counts rows from 0, the recorded selection from 1, so rows 0 and 2 are seen as
    // "1,3".
    windows.pictureList().select({ 0, 2 }, false);
    ForceSelectionChangedOnList();

    using Values = std::vector<std::pair<SInt32, QVariant>>;
    // Three direct firings and the one made by ForceSelectionChangedOnList. Each handler reads its
    // own set of values: the path under 503 only for Relink, the list row under 504 only for
    // ReloadPic.
    ASSERT_EQ(handlers.firings.size(), 4u);
    EXPECT_EQ(handlers.firings[0].values,
        (Values { { 500, true }, { 501, 241 }, { 502, 3 },
            { 503, QStringLiteral("Disk:Fotos:boats.jpg") } }));
    EXPECT_EQ(handlers.firings[1].values,
        (Values { { 500, true }, { 501, 241 }, { 502, 3 }, { 504, 17 } }));
    EXPECT_EQ(handlers.firings[2].values, (Values { { 500, true }, { 501, 241 }, { 502, 3 } }));
    EXPECT_EQ(handlers.firings[3].button, "Trigger5-ForceListUpdate");
    EXPECT_TRUE(handlers.firings[3].values.empty());
    EXPECT_EQ(handlers.firings[3].selection, "1,3");
}

} // namespace
} // namespace scriptapp
