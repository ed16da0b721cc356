#include "platform/launchservices/FileKinds.h"

#include <QFileInfo>
#include <QMimeDatabase>

QString LSCopyKindStringForPath(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    return type.isDefault() ? QString() : type.comment();
}
