/*
 * Wires window "Relink" to the engine: opening it resets the controls and lets the engine fill
 * them, and confirming it hands over the check boxes before the relink starts. The handlers hold
 * the window by reference, so they must be detached before it goes.
 */
#include "scriptapp/scriptside/RelinkHandlers.h"

#include "platform/osa/Views.h"
#include "scriptapp/bridge/RelinkWindow.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/search/FindControls.h"

namespace scriptapp::scriptside {
namespace {

const QString kRelinkOK = QStringLiteral("RELINK_ITEM_OK");
const QString kRelinkCancel = QStringLiteral("RELINK_ITEM_CANCEL");

// Expects the window to have a child of this name that is a button; neither is checked here.
osa::Button& button(osa::Window& window, const QString& name)
{
    return static_cast<osa::Button&>(*window.child(name));
}

// The window as it opens each time: empty names, boxes unchecked and enabled, the warning
// hidden; the engine then fills it.
void reset(osa::Window& relink)
{
    for (const QString& field : { kRelinkOldName, kRelinkNewName })
        static_cast<osa::TextField&>(*relink.child(field)).setContents({});
    for (const QString& box : { kRelinkReplaceAll, kRelinkRetain }) {
        button(relink, box).setState(0);
        button(relink, box).setEnabled(true);
    }
    relink.child(kRelinkWarning)->setVisible(false);
}

} // namespace

void AttachRelinkHandlers(osa::Window& main, osa::Window& relink)
{
    // Closed until the Relink button opens it.
    relink.setVisible(false);
    main.child(kFindRelinkButton)->handlers().action = [&relink](osa::View&, int) {
        // The reset goes first, as it would wipe out what the engine loads; the window is shown
        // last, so that it appears already filled.
        reset(relink);
        ASKAOrvella::HandleRelinkLoadControls();
        relink.setVisible(true);
    };
    button(relink, kRelinkOK).handlers().action = [&relink](osa::View&, int) {
        relink.setVisible(false);
        // The states are stored before HandleRelinkPicture runs, which is given no arguments of
        // its own.
        ASKAOrvella::SetRelinkGlobals(
            button(relink, kRelinkRetain).state(), button(relink, kRelinkReplaceAll).state());
        ASKAOrvella::HandleRelinkPicture();
    };
    button(relink, kRelinkCancel).handlers().action
        = [&relink](osa::View&, int) { relink.setVisible(false); };
}

void DetachRelinkHandlers(osa::Window& main, osa::Window& relink)
{
    main.child(kFindRelinkButton)->handlers().action = nullptr;
    button(relink, kRelinkOK).handlers().action = nullptr;
    button(relink, kRelinkCancel).handlers().action = nullptr;
}

} // namespace scriptapp::scriptside
