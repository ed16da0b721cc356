/*
 * Judges a picture's link by its source first and then by the file on disk, and converts times to
 * seconds since 1904. carbonLinkStatus puts a status stored on the picture ahead of that
 * judgement.
 */
#include "sim/quarkxpress/model/LinkStatus.h"

#include "sim/common/FileStamp.h"

#include <QDir>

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
    // A bare name (a picture unlinked to its name) lies in no folder: never the working one's.
    if (!QDir::isAbsolutePath(picture.path))
        return LinkStatus::missing;
    const std::optional<FileStamp> stamp = fileStamp(picture.path);
    if (!stamp)
        return LinkStatus::missing;
    // Any difference counts, so a file replaced by an older one is modified too.
    return stamp->modified == picture.modified ? LinkStatus::ok : LinkStatus::modified;
}

qint64 secondsSince1904(const QDateTime& time)
{
    // 1970-01-01 00:00 UTC gives 2082844800; times before 1904 give negative numbers.
    static const QDateTime epoch1904(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch1904.secsTo(time);
}

qint16 carbonLinkStatus(const Picture& picture)
{
    if (picture.carbon.linkStatus)
        return qint16(*picture.carbon.linkStatus);
    const LinkStatus status = linkStatus(picture);
    return status == LinkStatus::noDiskFile ? qint16(LinkStatus::ok) : qint16(status);
}

} // namespace sim::quarkxpress
