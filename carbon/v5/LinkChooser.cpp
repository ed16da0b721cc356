/*
 * Asks for a picture file through the host's get-file dialog and turns the answer into an FSSpec.
 * The request travels as client data to the event procedure, which does its work for a missing
 * picture and returns at once for a replacement. The custom area's check box starts from the
 * stored setting, flips on clicks inside its rectangle, and is written back when the dialog is
 * accepted.
 */
#include "carbon/v5/LinkChooser.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/LinkPanelRules.h"
#include "platform/filemanager/FSSpecs.h"

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kCustomItems = 25205;
constexpr std::int16_t kPromptBefore = 49;
constexpr std::int16_t kPromptAfter = 50;

QString promptOf(const ChooserRequest& request)
{
    if (request.kind == kChooseReplacement)
        return QStringLiteral("Choose a picture file:");
    LocalString before;
    LocalString name;
    LocalString after;
    GETSTRING(before, kPromptBefore);
    GetPictureAttributeString(kName, request.picture, name);
    GETSTRING(after, kPromptAfter);
    return before.toQString() + name.toQString() + after.toQString();
}

bool contains(const xtrect& rect, const xtpoint& point)
{
    // The bottom and right edges are outside: with left 10 and right 20, h 10 hits and h 20
    // misses.
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left
        && point.h < rect.right;
}

} // namespace

OSErr NavGetPicture(const ChooserRequest& request, FSSpec* chosen)
{
    const HostString prompt(promptOf(request));
    FSRef reference;
    const XTError result = Host<XTOp::xdGetFile>(G_ResSpecRef,
        request.kind == kChooseMissingPicture ? kCustomItems : std::int16_t(0), prompt.get(),
        &NavGetPictureEventProc, const_cast<ChooserRequest*>(&request), &reference);
    if (result != XT_NOERR)
        return OSErr(result);
    return FSRefMakeFSSpec(&reference, chosen);
}

void NavGetPictureEventProc(xtnavcallbackrec* callback, void* data)
{
    const auto& request = *static_cast<const ChooserRequest*>(data);
    if (request.kind != kChooseMissingPicture)
        return;
    static CustomAreaRequest area;
    switch (callback->selector) {
    case XT_NAV_CUSTOMIZE:
        area.offered = callback->area;
        callback->area = CustomAreaAsked(area);
        break;
    case XT_NAV_START:
        // Without an added item there is no value slot to write to.
        if (callback->itemcount > 0)
            callback->itemvalues[0] = Setting(PrefItem::chooserApplyToAll) ? 1 : 0;
        break;
    case XT_NAV_EVENT:
        HandleNavCustomMouseDown(*callback, request);
        break;
    case XT_NAV_ACCEPT:
        // Stored on acceptance and not at the click, so a cancelled dialog leaves the setting as
        // it was.
        if (callback->itemcount > 0)
            SetSetting(PrefItem::chooserApplyToAll, callback->itemvalues[0] ? 1 : 0);
        break;
    default:
        break;
    }
}

void HandleNavCustomMouseDown(xtnavcallbackrec& callback, const ChooserRequest&)
{
    // Only the first item added is a control of ours.
    if (callback.itemcount > 0 && contains(callback.itemrects[0], callback.where))
        callback.itemvalues[0] = callback.itemvalues[0] ? 0 : 1;
}

} // namespace carbon::v5
