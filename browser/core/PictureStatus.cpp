/*
 * Compares a status code with the given profile's codes, so 3 reads as embedded for the
 * applications, while under the XTension profile it falls through to "❢ OK" and counts as having a
 * disk file.
 */
#include "browser/core/PictureStatus.h"

QString PictureStatusText(qint64 status, const PictureStatusProfile& profile)
{
    if (status == profile.ok)
        return QStringLiteral("\u2714 OK");
    if (status == profile.missing)
        return QStringLiteral("\u2716 Missing");
    if (status == profile.modified)
        return QStringLiteral("\u2762 Modified");
    if (status == profile.embedded)
        return QStringLiteral("\u2762 Embedded");
    return QStringLiteral("\u2762 OK");
}

qint64 PictureStatusHasDiskFile(qint64 status, const PictureStatusProfile& profile)
{
    return status == profile.embedded || status == profile.noDiskFile ? 0 : 1;
}
