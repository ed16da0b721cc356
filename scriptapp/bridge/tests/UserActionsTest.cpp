// The user's actions in window "Main": what each code does, which rebuild the table inside
// the selection bracket, which refresh the window's state; the pop-downs' items for a
// selection; the window's controls loaded from the preferences.

#include "scriptapp/bridge/UserActions.h"

#include "scriptapp/window/ButtonStatus.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

namespace scriptapp {
namespace {

using UserActions = MainWindowTest;

// Both side effects are read indirectly: a trigger record that is not empty stands for the
// selection bracket, and a count text that is no longer empty stands for a refresh. The cases run
// in order in one window and on one set of preferences, so a later case starts from what the
// earlier ones stored.
TEST_F(UserActions, EachCodeDoesItsWorkAndRefreshesAsTabled)
{
    const struct {
        SInt32 code, p1;
        bool bracket; // the forced selection report fired
        bool refresh;
        // Runs after the action and looks at what the code itself changed; it is an empty lambda
        // where only the two side effects matter.
        std::function<void()> check;
    } cases[] = {
        { 1, 0, false, false, [] {} },
        { 504, 0, false, true, [] {} },
        { 513, 0, false, true, [] {} },
        { 999, 0, false, true, [] {} },
        { 500, 3, false, false, [] { EXPECT_EQ(G_USERPREFS.doubleClickOption(), 3); } },
        { 521, 1, false, false, [] { EXPECT_TRUE(G_USERPREFS.allowsRenaming()); } },
        { 521, 2, false, false, [] { EXPECT_FALSE(G_USERPREFS.allowsRenaming()); } },
        { 501, 7, true, true,
            [this] {
                EXPECT_EQ(G_CURDLGSETTINGS.customColumnOption(), 7);
                // The new title shows that the table's column followed the option, not just that
                // the option was stored.
                EXPECT_EQ(windows.pictureList().columns()[kCustomColumn].title, "Scaling");
            } },
        { 527, 4, true, false, [] { EXPECT_EQ(G_USERPREFS.dimensionsUnit(), 4); } },
        { 503, 0, false, true, [] { EXPECT_FALSE(G_CURDLGSETTINGS.hasFlag(kShowDuplicatesBit)); } },
        { 502, 0, false, true,
            [this] {
                EXPECT_FALSE(G_CURDLGSETTINGS.hasFlag(kShowMasterPagesBit));
                // Four pictures are loaded and one sits on a master page, so 4 - 1 = 3 rows stay
                // once the bit is off.
                EXPECT_EQ(windows.pictureList().rowCount(), 3) << "the master page's row goes";
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << c.p1);
        // Emptied first, because a refresh that wrote the same text again could not be told from
        // no refresh at all.
        windows.in<osa::TextField>({ "imainwap_picturecountandselectedstatic" }).setContents({});
        // Without this, the firings of a bracketing case such as 501 would still be there for the
        // next one and count as its bracket.
        triggers.firings.clear();
        HandleUserAction(c.code, c.p1, 0);
        EXPECT_EQ(!triggers.firings.empty(), c.bracket);
        EXPECT_EQ(!countText().isEmpty(), c.refresh) << countText().toStdString();
        c.check();
    }
}

TEST_F(UserActions, TheStopSearchItemSetsItsMatchLimit)
{
    // The limit follows the item's position in the pop-down. An item of -1, no choice, gets the
    // limit of the last item, 90, yet is itself stored as -1.
    const std::pair<SInt32, SInt32> cases[]
        = { { 0, 1 }, { 1, 2 }, { 2, 5 }, { 3, 10 }, { 4, 20 }, { 5, 50 }, { 6, 90 }, { -1, 90 } };
    for (const auto& [item, limit] : cases) {
        HandleUserAction(kActionStopSearch, item, 0);
        EXPECT_EQ(G_USERPREFS.stopSearchItem(), item);
        EXPECT_EQ(G_USERPREFS.stopSearchLimit(), limit) << item;
    }
}

// A load takes InDesign's selection into the records while the table shows none selected:
// a check box's rebuild leaves no record selected, in either list.
TEST_F(UserActions, ACheckBoxDeselectsTheRecordsWithTheTable)
{
    // The records are marked directly, not through the table, so records and table disagree before
    // the action, as they do after a load.
    for (SInt32 row = 0; row < 4; ++row)
        G_FULLPICLIST.modify(row, [](picinfo& r) { r.selected = 1; });
    HandleUserAction(kActionShowDuplicates, 1, 0);
    // The rebuilt table still holds all four pictures, which also keeps display rows 0 to 3 valid
    // for the loop below.
    EXPECT_EQ(countText(), "Displaying 4 pictures; 0 selected");
    for (SInt32 row = 0; row < 4; ++row) {
        EXPECT_EQ(G_FULLPICLIST.record(row).selected, 0) << row;
        EXPECT_EQ(G_DISPLAYPICLIST.record(row).selected, 0) << row;
    }
    EXPECT_TRUE(windows.pictureList().selection().empty());
}

TEST_F(UserActions, RevealingAPictureWithoutAReachableFileBeeps)
{
    // Display rows by name: picture 1 (OK, its file missing on the disk) to picture 4.
    for (const int row : { 1, 2, 3 }) {
        selectRows({ row });
        // Reset for each row, so that the count of 1 after the second call means the second call
        // added no beep.
        alerts.beeps = 0;
        HandleUserAction(kActionRevealPopDown, 1, 0);
        EXPECT_EQ(alerts.beeps, 1) << row;
        HandleUserAction(kActionRevealPopDown, 0, 0);
        EXPECT_EQ(alerts.beeps, 1) << "item 2 is the script side's " << row;
    }
    // Row 0 has status OK and is therefore not in the loop above; here an error state in its size
    // cell is what leads to the beep. The record is changed before the row is selected.
    G_DISPLAYPICLIST.modify(0, [](picinfo& r) { r.cells[kCellSize].state = kAttributeError; });
    selectRows({ 0 });
    alerts.beeps = 0;
    HandleUserAction(kActionRevealPopDown, 1, 0);
    EXPECT_EQ(alerts.beeps, 1);
    // The count is left at 1 on purpose: if it is still 1 after both calls, neither of them
    // beeped.
    selectRows({});
    HandleUserAction(kActionRevealPopDown, 1, 0);
    HandleUserAction(kActionPathPopUp, 0, 3);
    EXPECT_EQ(alerts.beeps, 1) << "no selection: nothing";
}

TEST(PathPopUpItems, EachItemNamesWhatItShows)
{
    // p1 counts the steps up from the file and p2 bounds it. With four components, 3 gives
    // "/Volumes"; 4 of 4 is out of range, 4 of 9 reaches the root, and 5 of 9 finds nothing above
    // the root.
    const char* path = "/Volumes/Disk/Folder/photo.tif";
    const struct {
        SInt32 p1, p2;
        std::optional<QString> item;
    } cases[] = {
        { 0, 4, "/Volumes/Disk/Folder/photo.tif" },
        { 1, 4, "/Volumes/Disk/Folder" },
        { 2, 4, "/Volumes/Disk" },
        { 3, 4, "/Volumes" },
        { 4, 4, std::nullopt },
        { -1, 4, std::nullopt },
        { 4, 9, "/" },
        { 5, 9, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathPopUpItemPath(path, c.p1, c.p2), c.item) << c.p1 << " of " << c.p2;
    // A relative path gives no item even for p1 0, where no step up would be needed.
    EXPECT_EQ(PathPopUpItemPath("relative/photo.tif", 0, 2), std::nullopt);
}

TEST_F(UserActions, ThePopDownsFollowTheSelection)
{
    // Gives the enabled items by their 1-based menu positions, the numbering the button script
    // uses, while items() is indexed from 0.
    const auto enabledItems = [this](const char* name) {
        std::vector<int> items;
        const osa::PopUpButton& button = popUp({ name });
        for (int i = 0; i < button.itemCount(); ++i) {
            if (button.items()[std::size_t(i)].enabled)
                items.push_back(i + 1);
        }
        return items;
    };
    // The path pop-up sits inside the placard, so it takes two names to find. It is looked up
    // again at each call, after the selection has changed.
    const auto pathPopUp = [this] { return &popUp({ "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" }); };
    // The embedded picture alone: revealed in InDesign, its select items; nothing on its file.
    selectRows({ 2 });
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_REVEALPOPDOWNBUTTON"), std::vector<int>({ 1, 2 }));
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_LINKPOPDOWNBUTTON"), std::vector<int>({ 1, 3 }));
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_MOVEPOPDOWNBUTTON"), std::vector<int>({ 1 }));
    const std::vector<int> select = enabledItems("MAINWAP_ITEM_SELECTPOPDOWNBUTTON");
    // Items 6 to 23 are 23 - 6 + 1 = 18 items, so the count stands for the whole range being
    // enabled without listing it.
    EXPECT_EQ(std::count_if(select.begin(), select.end(), [](int i) { return i >= 6; }), 18);
    EXPECT_FALSE(pathPopUp()->isEnabled());
    // An embedded picture empties the path pop-up as well as disabling it.
    EXPECT_EQ(pathPopUp()->itemCount(), 0);
    // Item 0 means that no menu item is current.
    EXPECT_EQ(popUp({ "MAINWAP_ITEM_SELECTPOPDOWNBUTTON" }).currentItem(), 0);

    // One OK, one missing: update, link 4 and 5, move; no reveal, no select items.
    selectRows({ 0, 1 });
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_REVEALPOPDOWNBUTTON"), std::vector<int>({ 1 }));
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_LINKPOPDOWNBUTTON"), std::vector<int>({ 1, 3, 4, 5 }));
    // The positions are in ascending order from 1, so a 2 at index 1 means that items 1 and 2 are
    // both enabled.
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_UPDATEPOPDOWNBUTTON")[1], 2);
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_MOVEPOPDOWNBUTTON"), std::vector<int>({ 1, 2, 3, 4, 5 }));
    EXPECT_EQ(enabledItems("MAINWAP_ITEM_SELECTPOPDOWNBUTTON"), std::vector<int>({ 1, 2, 3, 4 }));
    EXPECT_EQ(countText(), "Displaying 4 pictures; 2 selected");

    selectRows({ 0 });
    EXPECT_TRUE(pathPopUp()->isEnabled());
    selectRows({});
    EXPECT_FALSE(pathPopUp()->isEnabled());
    EXPECT_EQ(countText(), "Displaying 4 pictures; 0 selected");
}

TEST(ButtonStatusScript, IsOneScriptOfTheTabledLines)
{
    picinfo embedded;
    // With everything else zero, the embedded status alone decides the script's lines.
    std::memset(&embedded, 0, sizeof embedded);
    embedded.cells[kCellStatus].value = kStatusEmbedded;
    const picinfo* selected[] = { &embedded };
    const ButtonStatus status = ButtonStatusFor(selected);
    EXPECT_EQ(status.pathPopUp, PathPopUpState::emptiedAndDisabled);
    // Splitting keeps empty parts, so a newline after "end tell" would give a twelfth line.
    const QStringList lines = status.script.split(u'\n');
    // An assertion that stops the test, because the lines are then indexed up to 10.
    ASSERT_EQ(lines.size(), 11) << status.script.toStdString();
    EXPECT_EQ(lines[0], "tell window \"Main\"");
    // The same rule as seen through the controls in the test before: for an embedded picture only
    // item 1 of the move pop-down stays enabled.
    EXPECT_EQ(lines[7],
        "set enabled of menu items 2 thru 5 of menu of popup button "
        "\"MAINWAP_ITEM_MOVEPOPDOWNBUTTON\" to false");
    EXPECT_EQ(lines[8],
        "set current menu item of popup button \"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\" to menu item "
        "0 of menu of popup button \"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\"");
    EXPECT_EQ(lines[9],
        "set enabled of menu items 6 thru 23 of menu of popup button "
        "\"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\" to true");
    EXPECT_EQ(lines[10], "end tell");
    EXPECT_FALSE(status.script.endsWith(u'\n'));
    // No selection only disables the path pop-up, where the embedded picture also empties it.
    EXPECT_EQ(ButtonStatusFor({}).pathPopUp, PathPopUpState::disabled);
}

TEST_F(UserActions, LoadingTheControlsShowsTheStoredSettings)
{
    // The master page bit is left out, so the two check boxes must come out different, 0 and 1;
    // one read from the other's bit would show.
    G_USERPREFS.settings.setFlags(kExtendedSelectionBit | kShowDuplicatesBit);
    G_USERPREFS.settings.setCustomColumnOption(9);
    // 0x10003 is 65539; its low 16 bits are 3, and stored items count from 0 while menu items
    // count from 1, so item 4 is current below. The other pop-downs shift the same way: 1 to 2, 9
    // to 10 and 2 to 3.
    G_USERPREFS.setStopSearchItem(0x10003); // taken as 16 bits
    G_USERPREFS.setDoubleClickOption(1);
    G_USERPREFS.setDimensionsUnit(2);
    G_USERPREFS.setAllowsRenaming(false);
    HandleLoadControls();
    EXPECT_EQ(windows.in<osa::Button>({ "imainwap_showmasterpagepictures" }).state(), 0);
    EXPECT_EQ(windows.in<osa::Button>({ "imainwap_showduplicateentries" }).state(), 1);
    EXPECT_EQ(popUp({ "MAINWAP_ITEM_findstopsearchpopup" }).currentItem(), 4);
    EXPECT_EQ(popUp({ "MAINWAP_ITEM_optionsdoubleclickpopup" }).currentItem(), 2);
    EXPECT_EQ(popUp({ "MAINWAP_ITEM_optionscustomcolumnpopup" }).currentItem(), 10);
    EXPECT_EQ(windows.pictureList().columns()[kCustomColumn].title, "Color Profile");
    EXPECT_EQ(popUp({ "LEFTPLACARD", "LEFTPLACARD_DIMENSIONSPOPUP" }).currentItem(), 3);
    EXPECT_EQ(
        windows.in<osa::Button>({ "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON" }).state(), 0);
    EXPECT_FALSE(windows.find({ "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT" })->isVisible());
    EXPECT_FALSE(windows.find({ "imainwap_findchasingarrows" })->isVisible());
}

} // namespace
} // namespace scriptapp
