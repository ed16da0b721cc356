/*
 * Turns the display list's selection into the enabled state of window "Main"'s pop-down items and
 * of the path pop-up. UpdateButtonStatus gathers the selected records and hands them to
 * ButtonStatusFor, which touches no control and only returns a state and one script.
 * UpdateButtonStatus then applies the state through window calls and runs the script last. The
 * count text is set on its own, from the row counts.
 */
#include "scriptapp/window/ButtonStatus.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/InformationPanel.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <algorithm>
#include <vector>

namespace scriptapp {
namespace {

const QString kRevealPopDown = QStringLiteral("MAINWAP_ITEM_REVEALPOPDOWNBUTTON");
const QString kLinkPopDown = QStringLiteral("MAINWAP_ITEM_LINKPOPDOWNBUTTON");
const QString kUpdatePopDown = QStringLiteral("MAINWAP_ITEM_UPDATEPOPDOWNBUTTON");
const QString kMovePopDown = QStringLiteral("MAINWAP_ITEM_MOVEPOPDOWNBUTTON");
const QString kSelectPopDown = QStringLiteral("MAINWAP_ITEM_SELECTPOPDOWNBUTTON");

// Only the value 1 counts as a link to a file; any other value means there is none.
bool linksAFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value == 1;
}

SInt32 statusOf(const picinfo& record)
{
    return SInt32(record.cells[kCellStatus].value);
}

bool movable(const picinfo& record)
{
    return linksAFile(record) && statusOf(record) != kStatusMissing
        && statusOf(record) != kStatusEmbedded;
}

// popDown is a reference, so the string has to outlive the Items; the calls below pass the
// constants above. first and last are both included in the range.
struct Items {
    const QString& popDown;
    SInt32 first;
    SInt32 last;
    bool enabled;
};

void addItems(ScriptText& script, const Items& items)
{
    // One item is addressed as "menu item 2", a range as "menu items 2 thru 5".
    if (items.first == items.last) {
        script.line("set enabled of menu item ", items.first, " of menu of popup button ",
            Quoted(items.popDown), " to ", items.enabled);
    } else {
        script.line("set enabled of menu items ", items.first, " thru ", items.last,
            " of menu of popup button ", Quoted(items.popDown), " to ", items.enabled);
    }
}

} // namespace

ButtonStatus ButtonStatusFor(std::span<const picinfo* const> selected)
{
    const bool one = selected.size() == 1;
    const bool several = selected.size() > 1;
    // Gives false for an empty selection. With one record selected it would test that record too,
    // hence the test for several beside its uses below.
    const auto any = [&](auto condition) {
        return std::any_of(
            selected.begin(), selected.end(), [&](const picinfo* r) { return condition(*r); });
    };
    // The size is tested first, so selected[0] is read only when it exists.
    const bool links = one && linksAFile(*selected[0]);
    const bool anyLinks = any(linksAFile);

    ButtonStatus status;
    // With nothing selected neither branch runs and the default, disabled, stands.
    if (one)
        status.pathPopUp = links ? PathPopUpState::enabled : PathPopUpState::emptiedAndDisabled;
    else if (several)
        status.pathPopUp = PathPopUpState::emptiedAndDisabled;

    ScriptText script;
    script.openScope({ kMainWindow, std::nullopt });
    addItems(script, { kRevealPopDown, 2, 2, one });
    addItems(script, { kRevealPopDown, 3, 3, one && movable(*selected[0]) });
    addItems(script, { kLinkPopDown, 2, 2, links });
    // One picture needs both a file link and a status other than OK. For several, one record with
    // such a status is enough, whether or not it links a file.
    addItems(script,
        { kUpdatePopDown, 2, 2,
            (one && links && statusOf(*selected[0]) != kStatusOK)
                || (several && any([](const picinfo& r) { return statusOf(r) != kStatusOK; })) });
    addItems(script, { kLinkPopDown, 4, 4, links || (several && anyLinks) });
    addItems(script, { kLinkPopDown, 5, 5, links || (several && anyLinks) });
    // One picture has to be movable itself. For several, one suitable record is enough: with two
    // missing files and one linked file that is OK, items 2 to 5 are enabled.
    addItems(script,
        { kMovePopDown, 2, 5,
            (one && movable(*selected[0])) || (several && any([](const picinfo& r) {
                return linksAFile(r) && statusOf(r) != kStatusMissing;
            })) });
    script.line("set current menu item of popup button ", Quoted(kSelectPopDown),
        " to menu item 0 of menu of popup button ", Quoted(kSelectPopDown));
    addItems(script, { kSelectPopDown, 6, 23, one });
    script.closeScope({ kMainWindow, std::nullopt });
    status.script = script.text();
    return status;
}

void UpdateButtonStatus()
{
    // These point into the display list, so the list must not change before ButtonStatusFor has
    // read them.
    std::vector<const picinfo*> selected;
    const SInt32 rows = DisplayListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        if (G_DISPLAYPICLIST.isSelected(row))
            selected.push_back(&G_DISPLAYPICLIST.record(row));
    }
    // Only an empty selection redraws the panel from here. It happens before the switch, so the
    // path pop-up's state set there has the last word.
    if (selected.empty())
        DisplaySelectedRowInLeftPlacard();
    const ButtonStatus status = ButtonStatusFor(selected);
    switch (status.pathPopUp) {
    case PathPopUpState::enabled:
        Enable1ControlInBox(kPathPopUp, kMainWindow, kPlacard);
        break;
    case PathPopUpState::emptiedAndDisabled:
        MyEmptyPopUpInBox(kPathPopUp, kMainWindow, kPlacard);
        Disable1ControlInBox(kPathPopUp, kMainWindow, kPlacard);
        break;
    case PathPopUpState::disabled:
        Disable1ControlInBox(kPathPopUp, kMainWindow, kPlacard);
        break;
    }
    SimpleRunAppleScript(status.script);
}

QString PictureCountText(SInt32 shown, SInt32 selected)
{
    // Counts of 120 and 3 give "Displaying 120 pictures; 3 selected". The cut is at the longest
    // length a Pascal string can have; two 32-bit counts stay well below it.
    return QStringLiteral("Displaying %1 pictures; %2 selected").arg(shown).arg(selected).left(255);
}

void SetPictureCountAndSelectedTextField()
{
    SetTextField(kPictureCountField, kMainWindow,
        PictureCountText(DisplayListRowCount(), CountSelectedRows()));
}

} // namespace scriptapp
