/*
 * Types a file by asking the MIME database, and keeps the answer per suffix when the name alone
 * settles it.
 */
#include "platform/launchservices/ContentTypes.h"

#include "platform/launchservices/SharedTexts.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace launchservices {

QString contentTypeForPath(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    return contentTypeForExistingPath(path, file.isFile());
}

QString contentTypeForExistingPath(const QString& path, bool isFile)
{
    const QFileInfo file(path);
    // Everything after the first dot, so that "a.tar.gz" and "a.gz" are told apart.
    const QString suffix = isFile ? file.completeSuffix() : QString();
    if (suffix.isEmpty())
        return QMimeDatabase().mimeTypeForFile(file).name();
    static SharedTexts typesBySuffix;
    if (const std::optional<QString> known = typesBySuffix.find(suffix))
        return *known;
    const QMimeDatabase database;
    const QString type = database.mimeTypeForFile(file).name();
    // With no matching pattern, or several, the contents may have decided, and storing that type
    // would mislabel later files with the same suffix. The type returned for this file is the same
    // either way.
    if (database.mimeTypesForFileName(file.fileName()).size() == 1)
        typesBySuffix.insert(suffix, type);
    return type;
}

} // namespace launchservices
