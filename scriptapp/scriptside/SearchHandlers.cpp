/*
 * Connects the search views to the engine through the callbacks in each view's handlers. Find
 * passes its text and then calls its action, the controls in kActionControls differ only in code
 * and argument and so share one loop, and list selections go straight to the engine. Attaching and
 * detaching go over the same views, so a control wired outside the table has to be added to both
 * functions.
 */
#include "scriptapp/scriptside/SearchHandlers.h"

#include "platform/osa/Views.h"
#include "scriptapp/bridge/ScriptBridge.h"

namespace scriptapp::scriptside {
namespace {

// The value id of the name to find.
constexpr SInt32 kFindNameValue = 1;

enum : SInt32 {
    kFindAction = 512,
    kRevealMatchAction = 514,
    kOpenMatchAction = 515,
    kStopAfterAction = 516,
    kVolumesAction = 517,
};

osa::View& child(osa::Window& main, const char* name)
{
    return *main.child(QString::fromLatin1(name));
}

// The outer view and the table inside it share one name, so that name is looked up twice. The cast
// is unchecked, so the inner view must be a table.
osa::TableView& matchesList(osa::Window& main)
{
    auto& scroll = child(main, "imainwap_findmatcheslist");
    return static_cast<osa::TableView&>(*scroll.child(scroll.name()));
}

// The controls and the action each one's press or choice sends; a pop-up's item (from 1) is
// sent as its row (from 0).
struct ActionControl {
    const char* name;
    SInt32 code;
    bool sendsRow;
};
constexpr ActionControl kActionControls[] = {
    { "imainwap_findvolumespopup", kVolumesAction, true },
    { "MAINWAP_ITEM_findstopsearchpopup", kStopAfterAction, true },
    { "MAINWAP_ITEM_findrevealbutton", kRevealMatchAction, false },
    { "MAINWAP_ITEM_findopenbutton", kOpenMatchAction, false },
};

} // namespace

void AttachSearchHandlers(osa::Window& main)
{
    child(main, "imainwap_findbutton").handlers().action = [&main](osa::View&, int) {
        const auto& field
            = static_cast<const osa::TextField&>(child(main, "imainwap_findeditfield"));
        // The text is stored before the action is called, because the action itself carries only
        // zeros.
        ASKAOrvella::SetStringValueToCGlobal(kFindNameValue, field.contents());
        ASKAOrvella::CallUserActionRoutine(kFindAction, 0, 0);
    };
    for (const ActionControl& control : kActionControls) {
        child(main, control.name).handlers().action = [control](osa::View&, int item) {
            // Items count from 1, so a pop-up's third item is sent as row 2; a button sends 0
            // whatever item comes in.
            ASKAOrvella::CallUserActionRoutine(control.code, control.sendsRow ? item - 1 : 0, 0);
        };
    }
    matchesList(main).handlers().selectionChanged
        = [](osa::TableView&, const std::vector<int>& rows) {
              ASKAOrvella::HandleFindListSelectionChanged(rows.empty() ? 0 : rows.front());
          };
}

void DetachSearchHandlers(osa::Window& main)
{
    child(main, "imainwap_findbutton").handlers().action = nullptr;
    for (const ActionControl& control : kActionControls)
        child(main, control.name).handlers().action = nullptr;
    matchesList(main).handlers().selectionChanged = nullptr;
}

} // namespace scriptapp::scriptside
