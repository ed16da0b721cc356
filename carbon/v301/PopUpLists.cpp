/*
 * Fills and opens the dialog's pop-up lists, using host calls by item id for the rows and the Qt
 * combo box behind the control for the opening itself.
 */
#include "carbon/v301/PopUpLists.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "platform/carbon/ControlManager.h"

#include <QComboBox>

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

// The value is set before the window is looked at, so without a dialog the checked row is still
// stored and nothing opens.
void show(std::int16_t popup, std::int32_t checked)
{
    Host<XTOp::xdSetItemValue>(popup, checked);
    if (!g_dlgwptr)
        return;
    ControlRef control = FindControlByID(GetRootControl(WindowRef(g_dlgwptr)), popup);
    if (auto* list = qobject_cast<QComboBox*>(control ? QWidgetOfControlRef(control) : nullptr))
        list->showPopup();
}

} // namespace

void FillPopUpList(std::int16_t popup, const QStringList& rows, const std::vector<bool>& enabled)
{
    MyEmptyPopUp(popup);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        Host<XTOp::xdInsertRow>(popup, std::int32_t(row));
        xd_clst_setrowcoltext(popup, std::int32_t(row), 0, LocalString::fromQString(rows[row]));
        // `enabled` may be shorter than `rows`: with 3 rows and { true, false }, row 1 is disabled
        // and row 2 is left as inserted.
        if (std::size_t(row) < enabled.size() && !enabled[std::size_t(row)])
            Host<XTOp::xdSetRowEnabled>(popup, std::int32_t(row), std::uint8_t(0));
    }
}

void ShowPopUpList(std::int16_t popup)
{
    show(popup, -1);
}

void ShowPopUpListAtMouse(std::int16_t popup, std::int32_t checked)
{
    Point at {};
    MyGetLocalMouse(&at, WindowRef(g_dlgwptr));
    xtrect rect {};
    Host<XTOp::xdItemRect>(popup, &rect);
    // Size is kept: a 20 by 100 item with the mouse at v 50, h 80 becomes { 51, 81, 71, 181 }.
    const xtrect moved { std::int16_t(at.v + 1), std::int16_t(at.h + 1),
        std::int16_t(at.v + 1 + rect.bottom - rect.top),
        std::int16_t(at.h + 1 + rect.right - rect.left) };
    Host<XTOp::xdSetItemRect>(popup, &moved, std::uint8_t(0));
    show(popup, checked);
}

} // namespace carbon::v301
