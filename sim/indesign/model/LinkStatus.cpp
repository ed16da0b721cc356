#include "sim/indesign/model/LinkStatus.h"

namespace sim::indesign {

LinkStatus linkStatus(const Link& link, const std::optional<FileStamp>& stamp)
{
    if (link.embedded)
        return LinkStatus::embedded;
    if (!stamp)
        return LinkStatus::missing;
    // Times are kept to the millisecond, the precision the document file records.
    if (stamp->modified.toMSecsSinceEpoch() != link.modified.toMSecsSinceEpoch())
        return LinkStatus::outOfDate;
    return LinkStatus::normal;
}

LinkStatus linkStatus(const Link& link)
{
    return link.embedded ? LinkStatus::embedded : linkStatus(link, fileStamp(link.path));
}

LinkStatus linkStatus(const std::optional<Link>& link)
{
    return link ? linkStatus(*link) : LinkStatus::noLink;
}

} // namespace sim::indesign
