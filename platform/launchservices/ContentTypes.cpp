#include "platform/launchservices/ContentTypes.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

#include <mutex>
#include <optional>
#include <shared_mutex>

namespace launchservices {

namespace {

class TypesBySuffix {
public:
    std::optional<QString> find(const QString& suffix) const
    {
        const std::shared_lock lock(mutex_);
        const auto found = types_.constFind(suffix);
        return found == types_.constEnd() ? std::nullopt : std::optional(*found);
    }
    void insert(const QString& suffix, const QString& type)
    {
        const std::unique_lock lock(mutex_);
        types_.insert(suffix, type);
    }

private:
    mutable std::shared_mutex mutex_;
    QHash<QString, QString> types_;
};

TypesBySuffix& typesBySuffix()
{
    static TypesBySuffix types;
    return types;
}

} // namespace

QString contentTypeForPath(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    // Everything after the first dot, so that "a.tar.gz" and "a.gz" are told apart.
    const QString suffix = file.isFile() ? file.completeSuffix() : QString();
    if (suffix.isEmpty())
        return QMimeDatabase().mimeTypeForFile(file).name();
    if (const std::optional<QString> known = typesBySuffix().find(suffix))
        return *known;
    const QMimeDatabase database;
    const QString type = database.mimeTypeForFile(file).name();
    if (database.mimeTypesForFileName(file.fileName()).size() == 1)
        typesBySuffix().insert(suffix, type);
    return type;
}

} // namespace launchservices
