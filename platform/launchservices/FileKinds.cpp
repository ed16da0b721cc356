#include "platform/launchservices/FileKinds.h"

#include "platform/launchservices/ContentTypes.h"

#include <QHash>
#include <QMimeDatabase>

#include <mutex>
#include <shared_mutex>

QString LSCopyKindStringForPath(const QString& path)
{
    return launchservices::kindStringForContentType(launchservices::contentTypeForPath(path));
}

namespace launchservices {

QString kindStringForContentType(const QString& contentType)
{
    if (contentType.isEmpty())
        return {};
    // The database serialises its callers: the scan's readers would queue on it per file.
    static std::shared_mutex mutex;
    static QHash<QString, QString> kinds;
    {
        const std::shared_lock lock(mutex);
        if (const auto found = kinds.constFind(contentType); found != kinds.constEnd())
            return *found;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForName(contentType);
    const QString kind = !type.isValid() || type.isDefault() ? QString() : type.comment();
    const std::unique_lock lock(mutex);
    return *kinds.insert(contentType, kind);
}

} // namespace launchservices
