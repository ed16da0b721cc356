/*
 * Builds the open-with menu as one script and runs it once at the end. The selection decides the
 * second item's title and which items are disabled, and the remembered applications follow after a
 * separator. Items are disabled by their 1-based position, so the order in which they are added
 * and the numbers used here must change together.
 */
#include "scriptapp/window/OpenWithPopUp.h"

#include "carbon/common/files/FileSpecRoutines.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/OpenWithApplications.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowNames.h"

namespace scriptapp {
namespace {

constexpr qsizetype kTitleLimit = 255;

void addItem(ScriptText& s, const QString& title)
{
    // Titles are cut to the limit before quoting, so an escape sequence is never split.
    s.line("make new menu item at the end of menu items of menu of popup button ",
        Quoted(kOpenWithPopDown), " with properties {title:", Quoted(title.left(kTitleLimit)),
        ", enabled:true}");
}

void disableItem(ScriptText& s, SInt32 number)
{
    s.line("set enabled of menu item ", number, " of menu of popup button ",
        Quoted(kOpenWithPopDown), " to false");
}

// Item 2's title, and whether it can be chosen: only for one picture whose application was
// looked up for a file that could be reached.
std::pair<QString, bool> ownApplicationItem()
{
    // Stays -1 unless a selected row is found, which the check before the record access relies on.
    SInt32 first = -1;
    GetListFirstSelectionExtended(first);
    switch (GetListSelectionType(first)) {
    case kNoSelection:
        return { QStringLiteral("<No selection>"), false };
    case kSingleSelection:
        if (first >= 0) {
            const AttributeCell& cell = G_DISPLAYPICLIST.record(first).cells[kCellApplication];
            if (cell.state == 0)
                return { PascalToQString(cell.text) + QStringLiteral(" (default)"), true };
        }
        // A single selection without a usable row, or whose application cell has a nonzero state,
        // ends up with the same disabled item as a multiple selection.
        [[fallthrough]];
    default:
        return { QStringLiteral("Unknown Creator"), false };
    }
}

} // namespace

void LoadEditWithApplicationListPopUp()
{
    CompleteFullListRows();
    const bool noSelection = CountSelectedRows() == 0;
    ScriptText s;
    s.openScope({ kMainWindow, {} });
    s.line("delete every menu item of menu of popup button ", Quoted(kOpenWithPopDown));
    addItem(s, QStringLiteral("Open with"));
    const auto [ownTitle, ownEnabled] = ownApplicationItem();
    addItem(s, ownTitle);
    // Disabling goes by position, so it has to follow the addItem that creates the item.
    if (!ownEnabled)
        disableItem(s, 2);
    addItem(s, QStringLiteral("Other..."));
    if (noSelection)
        disableItem(s, 3);
    if (G_CURDLGSETTINGS.openWithCount() > 0) {
        s.line("set theMenu to popup button ", Quoted(kOpenWithPopDown));
        s.line("call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters "
               "{theMenu}");
        // Done before the loop so that a gone application takes neither a menu item nor a number.
        DropGoneOpenWithApplications(G_CURDLGSETTINGS);
        // Items 1 to 3 are the fixed entries and the separator is item 4, so the first application
        // is item 5, the second item 6.
        SInt32 number = 5;
        for (const FSSpec& application : OpenWithApplications(G_CURDLGSETTINGS)) {
            LocalString name;
            carbon::GetFileNameFromFileFSSpec(application, name);
            addItem(s, name.toQString());
            if (noSelection)
                disableItem(s, number);
            ++number;
        }
    }
    // Closes the window's tell; the scope was opened without a box, so one end is enough.
    s.line("end tell");
    SimpleRunAppleScript(s.text());
}

} // namespace scriptapp
