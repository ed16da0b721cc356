/*
 * Checks the context menu's decisions without any widget: plain inputs go in, and the enabled
 * flags, titles, check marks, submenu items and commands that come out are compared with tables.
 * The functions under test get their whole state as arguments, so the tests share only the default
 * column options and can run in any order. The right-click test alone looks at a change made in
 * place, to the records' selection flags.
 */
#include "browser/window/ContextMenuModel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One option for each of the 14 columns, by index from 0. The tests below rely on index 0 being
// Page, index 2 Name and index 13 Folder.
const ListColumnOptions kDefaultOptions { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };

TEST(ContextMenuModel, PictureItemsFollowTheSelectionViewAndUpdateSwitch)
{
    // The rows state the rules together: showing in the document takes exactly one picture,
    // revealing and opening at least one, updating a selection with the update switch on, and the
    // column attribute only the list view.
    const struct {
        qint64 selected;
        bool grid;
        bool update;
        // show, reveal, open default, open with, update selected, column attribute
        std::vector<bool> enabled;
        // Expected just where something is selected, since Open With is disabled otherwise.
        bool rebuildOpenWith;
    } rows[] = {
        { 0, false, false, { 0, 0, 0, 0, 0, 1 }, false },
        { 0, true, true, { 0, 0, 0, 0, 0, 0 }, false },
        { 1, false, false, { 1, 1, 1, 1, 0, 1 }, true },
        { 1, false, true, { 1, 1, 1, 1, 1, 1 }, true },
        { 1, true, true, { 1, 1, 1, 1, 1, 0 }, true },
        { 3, false, false, { 0, 1, 1, 1, 0, 1 }, true },
        { 3, false, true, { 0, 1, 1, 1, 1, 1 }, true },
        { 3, true, false, { 0, 1, 1, 1, 0, 0 }, true },
    };
    for (const auto& row : rows) {
        ContextMenuInput input;
        input.selectedCount = row.selected;
        input.gridView = row.grid;
        input.updateSelectedOn = row.update;
        input.columnOptions = kDefaultOptions;
        const ContextMenuState state = PrepareContextMenu(input);
        // In the order of the table's flags; a new item must be added at the same place in both.
        const std::vector<bool> enabled { state.showInDocumentEnabled, state.revealInFinderEnabled,
            state.openWithDefaultApplicationEnabled, state.openWithEnabled,
            state.updateSelectedEnabled, state.columnAttributeEnabled };
        EXPECT_EQ(enabled, row.enabled) << row.selected << row.grid << row.update;
        EXPECT_EQ(state.rebuildOpenWithSubmenu, row.rebuildOpenWith);
    }
}

TEST(ContextMenuModel, TitlesAndCheckMarksFollowThePreferences)
{
    // Apart from the column options the input is left as constructed: everything shown, both
    // information switches on, ascending, no column clicked. That last is why the checked item is
    // -1.
    ContextMenuInput input;
    input.columnOptions = kDefaultOptions;
    ContextMenuState state = PrepareContextMenu(input);
    EXPECT_EQ(state.masterPagePicturesTitle, "Hide Master Page Pictures");
    EXPECT_EQ(state.pasteboardPicturesTitle, "Hide Pasteboard Pictures");
    EXPECT_EQ(state.duplicateEntriesTitle, "Hide Duplicate Entries");
    EXPECT_TRUE(state.additionalTIFFInfoChecked);
    EXPECT_TRUE(state.additionalEPSInfoChecked);
    EXPECT_TRUE(state.ascendingChecked);
    EXPECT_FALSE(state.descendingChecked);
    EXPECT_EQ(state.checkedColumnAttributeItem, -1);

    input.showMasterPagePictures = input.showPasteboardPictures = input.showDuplicateEntries
        = false;
    // Only the TIFF switch is turned off; the EPS mark staying on shows that the two do not follow
    // each other.
    input.readAdditionalTIFFInfo = false;
    input.sortOrder = 2;
    // A column index, not an option: index 2 holds Name in the default options, so Name is the
    // item to be checked.
    input.clickedColumn = 2;
    state = PrepareContextMenu(input);
    EXPECT_EQ(state.masterPagePicturesTitle, "Show Master Page Pictures");
    EXPECT_EQ(state.pasteboardPicturesTitle, "Show Pasteboard Pictures");
    EXPECT_EQ(state.duplicateEntriesTitle, "Show Duplicate Entries");
    EXPECT_FALSE(state.additionalTIFFInfoChecked);
    EXPECT_TRUE(state.additionalEPSInfoChecked);
    EXPECT_FALSE(state.ascendingChecked);
    EXPECT_TRUE(state.descendingChecked);
    EXPECT_EQ(state.checkedColumnAttributeItem, columnOption::Name);
}

TEST(ContextMenuModel, SortBySubmenuNamesEveryColumn)
{
    ContextMenuInput input;
    input.columnOptions = kDefaultOptions;
    // A column without an option and one with a separator come out alike, as a disabled "[None]".
    // Both keep their place, so the numbers after them do not shift.
    input.columnOptions[1] = columnOption::None;
    input.columnOptions[4] = columnOption::Separator;
    input.sortColumn = 2;
    const ContextMenuState state = PrepareContextMenu(input);
    ASSERT_EQ(state.sortByItems.size(), 14u);
    // The last value is 601 plus the column index, while the title counts from 1: index 13 gives
    // "14. Folder" and 614.
    EXPECT_EQ(state.sortByItems[0], (SortBySubmenuItem { "1. Page", true, false, 601 }));
    EXPECT_EQ(state.sortByItems[1], (SortBySubmenuItem { "2. [None]", false, false, 602 }));
    // The sort column is an index too: 2 puts the check mark on the third item.
    EXPECT_EQ(state.sortByItems[2], (SortBySubmenuItem { "3. Name", true, true, 603 }));
    EXPECT_EQ(state.sortByItems[4], (SortBySubmenuItem { "5. [None]", false, false, 605 }));
    EXPECT_EQ(state.sortByItems[13], (SortBySubmenuItem { "14. Folder", true, false, 614 }));
}

TEST(ContextMenuModel, RightClickSelection)
{
    // Copies the flags into records, lets the click change them, and reads them back, so each case
    // below is one line of flags before and after.
    const auto flagsAfter = [](std::vector<bool> before, qint64 row) {
        std::vector<picinfo> records(before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            records[i].selected = before[i];
        ApplyContextClickToSelection(records, row);
        std::vector<bool> after;
        for (const picinfo& r : records)
            after.push_back(r.selected);
        return after;
    };
    using B = std::vector<bool>;
    EXPECT_EQ(flagsAfter({ 1, 0, 1 }, 1), (B { 0, 1, 0 })); // an unselected row alone
    EXPECT_EQ(flagsAfter({ 1, 0, 1 }, 2), (B { 1, 0, 1 })); // a selected row keeps all
    EXPECT_EQ(flagsAfter({ 1, 0, 1 }, -1), (B { 0, 0, 0 })); // empty space
    // Row 3 is one past the last of three records; it must count as empty space and not be used as
    // an index.
    EXPECT_EQ(flagsAfter({ 1, 0, 1 }, 3), (B { 0, 0, 0 }));
}

// One application as the preferences' list holds it, a map with its path and a selection mark.
QVariantMap entry(const QString& path)
{
    return { { "path", path }, { "isSelected", false } };
}

TEST(ContextMenuModel, OpenWithItemsKeepTheirListRows)
{
    // The second entry no longer resolves, the fourth is not an entry at all; "postAppCount"
    // is not consulted, so a stale count neither hides nor invents entries.
    const QVariantList apps { entry("/Apps/Viewer.app"), entry("/Apps/Gone.app"),
        entry("/Apps/Editor.app"), QVariant(42), entry("/Apps/Paint.app") };
    // Makes "Viewer" of "/Apps/Viewer.app". The empty name for the second entry is how a lookup
    // says that the application cannot be found.
    const auto displayName = [](const QString& path) {
        return path.contains("Gone") ? QString() : path.section('/', -1).section('.', 0, 0);
    };
    using K = OpenWithSubmenuItem::Kind;
    // The last value is the entry's index in the stored list, not its place in the menu: skipping
    // entries 1 and 3 leaves 0, 2 and 4. A chosen item can thus be traced back to its entry; the
    // separator and "Other..." have none and carry -1.
    const std::vector<OpenWithSubmenuItem> expected {
        { K::Application, "Viewer", "/Apps/Viewer.app", 0 },
        { K::Application, "Editor", "/Apps/Editor.app", 2 },
        { K::Application, "Paint", "/Apps/Paint.app", 4 },
        { K::Separator, {}, {}, -1 },
        { K::Other, "Other...", {}, -1 },
    };
    EXPECT_EQ(OpenWithSubmenuItems(apps, displayName), expected);

    // An empty list still gives two items, so another application can be chosen from the last one.
    const std::vector<OpenWithSubmenuItem> onlyOther
        = OpenWithSubmenuItems({}, [](const QString&) { return QString("never"); });
    ASSERT_EQ(onlyOther.size(), 2u);
    EXPECT_EQ(onlyOther[1].kind, K::Other);
}

TEST(ContextMenuModel, ItemCommands)
{
    // The sort order matters only to items 19 and 20: choosing the direction already in use does
    // nothing, and the opposite one is carried out as a click on the sort column's header. Items 2
    // and 21 have no command of their own.
    const struct {
        qint64 item;
        qint64 sortOrder;
        ContextCommand command;
    } rows[] = {
        { 0, 1, ContextCommand::ShowInDocument },
        { 1, 1, ContextCommand::RevealInFinder },
        { 2, 1, ContextCommand::None },
        { 3, 1, ContextCommand::OpenWithDefaultApplication },
        { 6, 1, ContextCommand::UpdateSelectedPictures },
        { 7, 1, ContextCommand::UpdateAllModifiedPictures },
        { 11, 1, ContextCommand::ToggleMasterPagePictures },
        { 12, 1, ContextCommand::TogglePasteboardPictures },
        { 13, 1, ContextCommand::ToggleDuplicateEntries },
        { 15, 1, ContextCommand::ToggleAdditionalTIFFInfo },
        { 16, 1, ContextCommand::ToggleAdditionalEPSInfo },
        { 19, 1, ContextCommand::None }, // already ascending
        { 19, 2, ContextCommand::ClickSortColumnHeader },
        { 20, 1, ContextCommand::ClickSortColumnHeader },
        { 20, 2, ContextCommand::None }, // already descending
        { 21, 1, ContextCommand::None },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ContextMenuCommand(row.item, row.sortOrder), row.command) << row.item;
}

TEST(ContextMenuModel, DoubleClickRunsItsActionOnlyWhenItCan)
{
    // An action that cannot run beeps, whereas 0, 1 and 6 give no command at all, even with a
    // picture selected. Showing in the document takes exactly one picture, so two beep; revealing
    // accepts two. Action 5 also needs the update switch.
    const struct {
        qint64 action;
        qint64 selected;
        bool update;
        ContextCommand command;
    } rows[] = {
        { 0, 1, true, ContextCommand::None },
        { 1, 1, true, ContextCommand::None },
        { 2, 1, false, ContextCommand::ShowInDocument },
        { 2, 2, false, ContextCommand::Beep },
        { 2, 0, false, ContextCommand::Beep },
        { 3, 2, false, ContextCommand::RevealInFinder },
        { 3, 0, false, ContextCommand::Beep },
        { 4, 1, false, ContextCommand::OpenWithDefaultApplication },
        { 4, 0, false, ContextCommand::Beep },
        { 5, 2, true, ContextCommand::UpdateSelectedPictures },
        { 5, 2, false, ContextCommand::Beep },
        { 6, 1, true, ContextCommand::None },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DoubleClickCommand(row.action, row.selected, row.update), row.command)
            << row.action << " " << row.selected;
    }
}

} // namespace
