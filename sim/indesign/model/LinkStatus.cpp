#include "sim/indesign/model/LinkStatus.h"

#include <QFileInfo>

namespace sim::indesign {

std::optional<FileStamp> fileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileStamp { info.lastModified().toUTC(), info.size() };
}

LinkStatus linkStatus(const Link& link)
{
    if (link.embedded)
        return LinkStatus::embedded;
    const std::optional<FileStamp> stamp = fileStamp(link.path);
    if (!stamp)
        return LinkStatus::missing;
    // Times are kept to the millisecond, the precision the document file records.
    if (stamp->modified.toMSecsSinceEpoch() != link.modified.toMSecsSinceEpoch())
        return LinkStatus::outOfDate;
    return LinkStatus::normal;
}

LinkStatus linkStatus(const std::optional<Link>& link)
{
    return link ? linkStatus(*link) : LinkStatus::noLink;
}

} // namespace sim::indesign
