/*
 * Turns a path into a content type and that into the database's description, remembered per type
 * for later calls.
 */
#include "platform/launchservices/FileKinds.h"

#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/SharedTexts.h"

#include <QMimeDatabase>

QString LSCopyKindStringForPath(const QString& path)
{
    return launchservices::kindStringForContentType(launchservices::contentTypeForPath(path));
}

namespace launchservices {

QString kindStringForContentType(const QString& contentType)
{
    if (contentType.isEmpty())
        return {};
    static SharedTexts kinds;
    if (const std::optional<QString> known = kinds.find(contentType))
        return *known;
    const QMimeType type = QMimeDatabase().mimeTypeForName(contentType);
    // The database's default type, application/octet-stream, says nothing about the file, so it
    // counts as unknown. The empty text is stored too, which spares repeated lookups.
    const QString kind = !type.isValid() || type.isDefault() ? QString() : type.comment();
    kinds.insert(contentType, kind);
    return kind;
}

} // namespace launchservices
