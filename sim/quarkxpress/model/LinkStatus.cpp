#include "sim/quarkxpress/model/LinkStatus.h"

#include "sim/common/FileStamp.h"

namespace sim::quarkxpress {

LinkStatus linkStatus(const Picture& picture)
{
    switch (picture.source) {
    case PictureSource::pasted:
        return LinkStatus::noDiskFile;
    case PictureSource::embedded:
        return LinkStatus::embedded;
    case PictureSource::file:
        break;
    }
    const std::optional<FileStamp> stamp = fileStamp(picture.path);
    if (!stamp)
        return LinkStatus::missing;
    return stamp->modified == picture.modified ? LinkStatus::ok : LinkStatus::modified;
}

qint64 secondsSince1904(const QDateTime& time)
{
    static const QDateTime epoch1904(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch1904.secsTo(time);
}

} // namespace sim::quarkxpress
