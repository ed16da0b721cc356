/*
 * Takes the XTensions' list forms and replaces their grid cell drawing, list cells and click
 * modifiers.
 */
#include "indesign/v6/ListForms6.h"

#include "browser/window/XTGridCells.h"
#include "browser/window/XTListForms.h"
#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"

ListForms Application6ListForms()
{
    ListForms forms = xtension::XTensionListForms(false);
    forms.drawGridCell = xtension::DrawBrowserGridCellWithXTensionFrame;
    forms.listCells = {};
    // The click's own modifiers are left unread: the keys are sampled when this runs, and an empty
    // result says the button is already up.
    forms.gridClickModifiers = [](ClickModifiers) -> std::optional<ClickModifiers> {
        if (!Button())
            return std::nullopt;
        return ClickModifiers { IsThisKeyPhysicallyPressed(kVK_Command),
            IsThisKeyPhysicallyPressed(kVK_Shift) };
    };
    return forms;
}
