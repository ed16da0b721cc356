#include "carbon/common/OpenWithPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/ListExport.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/XDItemTexts.h"

namespace carbon {

std::int32_t G_OPENWITHDIALOGID = 0;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kOpenWithDialog = 25210;
constexpr std::int16_t kClosePicture = 25620;
constexpr std::int16_t kOpenWithPanel = 0;

namespace item {
enum : std::int16_t {
    Close = 14,
    ExportLabel = 17,
    FileNameLabel = 18,
};
} // namespace item

void createItems()
{
    for (const std::int16_t label : { item::ExportLabel, item::FileNameLabel })
        Host<XTOp::xdCreateItem>(label, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::Format, std::int32_t(XD_POPUP), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::FileName, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::Export, std::int32_t(XD_BUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Close, std::int32_t(XD_PICTURE), kClosePicture, 0, 0);
    SetControlToolTip(item::Close, "Close the open-with panel");
}

void itemAction(std::int16_t it)
{
    switch (it) {
    case exportItem::Format:
        HandleExportFormatSelection();
        break;
    case exportItem::FileName:
        OpenAndExportControlTextDidChange(it);
        break;
    case exportItem::Export: {
        const CurrentDialog main(g_orvelladlgid);
        ExportButtonAction();
        break;
    }
    case item::Close: {
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kOpenWithPanel);
        break;
    }
    default:
        break;
    }
}

} // namespace

XTError OpenWithWap(void* cbparam)
{
    static const PanelDialogProc proc { kOpenWithDialog, &G_OPENWITHDIALOGID, nullptr, createItems,
        OpenExportControls,
        [](const xdwapparamrec& record) { itemAction(std::int16_t(record.item)); }, nullptr };
    return RunPanelDialogProc(proc, cbparam);
}

} // namespace carbon
