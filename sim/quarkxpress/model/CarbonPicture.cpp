/*
 * Answers with the status stored on the picture when there is one, before the disk is looked at;
 * otherwise linkStatus decides, with noDiskFile reported as ok.
 */
#include "sim/quarkxpress/model/CarbonPicture.h"

#include "sim/quarkxpress/model/LinkStatus.h"

namespace sim::quarkxpress {

qint16 carbonLinkStatus(const Picture& picture)
{
    if (picture.carbon.linkStatus)
        return qint16(*picture.carbon.linkStatus);
    const LinkStatus status = linkStatus(picture);
    return status == LinkStatus::noDiskFile ? qint16(LinkStatus::ok) : qint16(status);
}

} // namespace sim::quarkxpress
