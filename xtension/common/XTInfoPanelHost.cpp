/*
 * Carries out two information panel requests on a picture's box through the host, taking the box
 * id from the request's arguments. The print setting goes straight to the box's record, while the
 * reveal first looks the picture up in the full list to learn which spread to show.
 */
#include "xtension/common/XTInfoPanelHost.h"

#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"

namespace xtension {

namespace {

// The page key of a picture on a master spread is its spread number minus this.
constexpr qint64 kMasterSpreadKeyOffset = 1000;

boxid boxOf(const QVariantMap& arguments)
{
    // A missing or non-numeric ID converts to 0, which XTHost uses for no box.
    return boxid(arguments.value(QStringLiteral("thePictureID")).toLongLong());
}

} // namespace

XTInfoPanelHost::XTInfoPanelHost(const XTHost& host)
    : host_(host)
{
}

void XTInfoPanelHost::setPicturePrintStatus(const QVariantMap& arguments)
{
    const bool print = arguments.value(QStringLiteral("changeToPrint")).toLongLong() == 1;
    const XTError written = host_.changeBoxRecord(boxOf(arguments), [print](xtboxrec& record) {
        if (print)
            record.flags &= std::uint16_t(~XT_BOXFLAG_SUPPRESS_PRINTOUT);
        else
            record.flags |= XT_BOXFLAG_SUPPRESS_PRINTOUT;
    });
    host_.reportError(std::int16_t(written));
}

void XTInfoPanelHost::revealPictureInDocument(const QVariantMap& arguments)
{
    const boxid box = boxOf(arguments);
    picinfo record;
    if (!GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(box), &record))
        return;
    // A key of -997 on a master page gives spread 3, shown as index 1; a picture on a page gives 0
    // and index 0.
    const qint64 masterSpread
        = record.onMasterPage ? record.pageNumber + kMasterSpreadKeyOffset : 0;
    const XTViewRef view = host_.docView(host_.docRef(host_.currentDocID()));
    host_.showMaster(view, std::int16_t(masterSpread >= 1 ? masterSpread - 2 : 0));
    host_.showBox(box);
    host_.makeBoxCurrent(box);
}

} // namespace xtension
