/*
 * Puts rows of text into a pop-up of the current dialog, and reads the font or colour names the
 * host holds for a box. The host hands the names over as one block of length-prefixed strings,
 * which are copied out before the information is released, so the returned list does not depend on
 * the host's memory.
 */
#include "carbon/v5/InfoPanelLists.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "platform/carbon/Handles.h"

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

QStringList pascalStrings(char** block)
{
    QStringList names;
    if (!block)
        return names;
    const Size size = GetHandleSize(block);
    // Each step takes a length byte and its characters: 3 A B C 1 D, six bytes, gives ABC and D. A
    // length that reaches past the block's end stops the loop and keeps the names read so far.
    for (Size at = 0; at < size;) {
        const auto length = Size(static_cast<unsigned char>((*block)[at]));
        if (at + 1 + length > size)
            break;
        names << LocalString::fromMacRoman(std::string_view(*block + at + 1, std::size_t(length)))
                     .toQString();
        at += 1 + length;
    }
    return names;
}

} // namespace

void FillPanelPopUp(std::int16_t popup, const QStringList& rows, bool enabled)
{
    MyEmptyPopUp(popup);
    for (std::int32_t row = 0; row < rows.size(); ++row) {
        Host<XTOp::xdInsertRow>(popup, row);
        xd_clst_setrowcoltext(popup, row, 0, LocalString::fromQString(rows[row]));
        if (!enabled)
            Host<XTOp::xdSetRowEnabled>(popup, row, std::uint8_t(0));
    }
    Host<XTOp::xdSetItemValue>(popup, -1);
}

QStringList HostEPSNames(boxid32 box, EPSList list)
{
    xtepsinfo info {};
    if (Host<XTOp::pictureInfo32>(box, XT_PICINFO_EPS, &info) != XT_NOERR)
        return {};
    const QStringList names
        = pascalStrings(list == EPSList::fonts ? info.fontnames : info.colornames);
    Host<XTOp::pictureReleaseInfo>(std::int32_t(XT_PICINFO_EPS), &info);
    return names;
}

} // namespace carbon::v5
