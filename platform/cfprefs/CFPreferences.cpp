/*
 * Keeps application preferences as one property list file per application id, cached in memory as
 * domains. Reads and changes work on the cache, which is filled from the file on first use;
 * changes are also recorded as pending. Synchronizing reads the file again, lays the pending
 * changes over it and writes the result, so keys that another process changed in between survive.
 * One lock guards all of this: the public functions take it, and the helpers that touch the shared
 * state expect it to be held.
 */
#include "platform/cfprefs/CFPreferences.h"

#include "platform/cfprefs/AtomicFile.h"
#include "platform/cfprefs/PropertyList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QVariantMap>

#include <mutex>

namespace {

struct Domain {
    // Set even when the file was missing or unusable, so plain reads do not go to the disk again.
    bool loaded = false;
    // The file could be neither read nor set aside; it is never written over.
    bool blocked = false;
    QVariantMap values; // as last read, pending changes applied
    // Kept apart from values because a removal has to be remembered until it is applied to the
    // file, where the key may still exist.
    QVariantMap pending; // an invalid value is a removal
};

// Every domain of the process and the current application id, behind one lock.
struct PreferencesState {
    // Not recursive, so code that holds it must not call a function that takes it, such as
    // preferencesFilePath.
    std::mutex lock;
    QString currentApplicationID;
    QHash<QString, Domain> domains;
};

PreferencesState& state()
{
    static PreferencesState instance;
    return instance;
}

// Texts and data the domains keep get storage of their own: a caller's may be a literal of
// a plug-in, gone when the plug-in is unloaded.
QString owned(QString text)
{
    // Forces a private copy even when the string merely points at memory it does not own.
    text.detach();
    return text;
}

// Works down through lists and maps, map keys included, because a nested string can point at
// foreign memory just as a top-level one can.
QVariant owned(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return owned(value.toString());
    case QMetaType::QByteArray: {
        QByteArray data = value.toByteArray();
        data.detach();
        return data;
    }
    case QMetaType::QStringList: {
        QStringList list;
        for (const QString& text : value.toStringList())
            list.append(owned(text));
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& item : value.toList())
            list.append(owned(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            map.insert(owned(it.key()), owned(it.value()));
        return map;
    }
    // Other types, such as numbers and booleans, pass through unchanged.
    default:
        return value;
    }
}

struct DomainLocation {
    QString id;
    QString path;
};

// Called with the lock held.
std::optional<DomainLocation> locate(const QString& applicationID)
{
    QString id = applicationID;
    if (id == kCFPreferencesCurrentApplication) {
        id = state().currentApplicationID;
        if (id.isEmpty())
            id = QCoreApplication::applicationName();
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The id becomes part of a file name, so it is validated before the path is built.
    if (!cfprefs::isValidApplicationID(id) || folder.isEmpty())
        return std::nullopt;
    return DomainLocation { owned(id), folder + QLatin1Char('/') + id + QStringLiteral(".plist") };
}

// The dictionary stored in the file; an unusable file is set aside so it is never written
// over, and yields no values.
QVariantMap readDomainFile(const QString& path, bool* blocked)
{
    *blocked = false;
    if (!QFileInfo::exists(path))
        return {};
    // A list or a plain string at the root is as unusable as a file that fails to parse, since
    // domains need a dictionary.
    const std::optional<QVariant> root = cfprefs::readPropertyListFile(path);
    if (root && root->typeId() == QMetaType::QVariantMap)
        return root->toMap();
    const QString suffix = QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    *blocked = !cfprefs::moveAside(path, suffix);
    return {};
}

// Needs the lock held. The reference points into the hash, so it must not be kept past the lock or
// past the insertion of another domain.
Domain& loadedDomain(const DomainLocation& location)
{
    Domain& domain = state().domains[location.id];
    if (!domain.loaded) {
        domain.values = readDomainFile(location.path, &domain.blocked);
        domain.loaded = true;
    }
    return domain;
}

} // namespace

namespace cfprefs {

void setCurrentApplicationID(const QString& bundleID)
{
    const std::lock_guard guard(state().lock);
    state().currentApplicationID = owned(bundleID);
}

// Refuses whatever could not serve as a single file name: a slash would lead into another folder,
// and a zero character would end the path early.
bool isValidApplicationID(const QString& applicationID)
{
    return !applicationID.isEmpty() && applicationID != QLatin1String(".")
        && applicationID != QLatin1String("..") && !applicationID.contains(QLatin1Char('/'))
        && !applicationID.contains(QChar(0));
}

std::optional<QString> preferencesFilePath(const QString& applicationID)
{
    const std::lock_guard guard(state().lock);
    const std::optional<DomainLocation> location = locate(applicationID);
    if (!location)
        return std::nullopt;
    return location->path;
}

} // namespace cfprefs

// An invalid QVariant stands both for a key that is not set and for an id that is refused.
QVariant CFPreferencesCopyAppValue(const QString& key, const QString& applicationID)
{
    const std::lock_guard guard(state().lock);
    const std::optional<DomainLocation> location = locate(applicationID);
    if (!location)
        return {};
    return loadedDomain(*location).values.value(key);
}

void CFPreferencesSetAppValue(
    const QString& key, const QVariant& value, const QString& applicationID)
{
    // A value that cannot be written as a property list is dropped before it reaches the cache. An
    // invalid value skips this test because it asks for removal.
    if (value.isValid() && cfprefs::toXMLPropertyList(value).isEmpty())
        return;
    const std::lock_guard guard(state().lock);
    const std::optional<DomainLocation> location = locate(applicationID);
    if (!location)
        return;
    Domain& domain = loadedDomain(*location);
    const QVariant kept = owned(value);
    if (kept.isValid())
        domain.values.insert(owned(key), kept);
    else
        domain.values.remove(key);
    // A later change to the same key replaces the earlier one, so a set followed by a removal
    // leaves just the removal.
    domain.pending.insert(owned(key), kept);
}

bool CFPreferencesAppSynchronize(const QString& applicationID)
{
    const std::lock_guard guard(state().lock);
    const std::optional<DomainLocation> location = locate(applicationID);
    if (!location)
        return false;
    Domain& domain = state().domains[location->id];
    // Read afresh rather than taken from the cache, which also works out blocked anew, so a domain
    // blocked earlier can recover.
    QVariantMap merged = readDomainFile(location->path, &domain.blocked);
    domain.loaded = true;
    // With a=1, b=2 in the file and pending changes b=3 and a removed, the result is b=3.
    for (auto it = domain.pending.cbegin(); it != domain.pending.cend(); ++it) {
        if (it.value().isValid())
            merged.insert(it.key(), it.value());
        else
            merged.remove(it.key());
    }
    domain.values = merged;
    // With nothing to write, the call has simply refreshed the cache, and the file is left alone.
    if (domain.pending.isEmpty())
        return true;
    if (domain.blocked)
        return false;
    // What cannot be written back is left out: the application had its default instead.
    const QVariantMap written = cfprefs::withoutUnwritableValues(merged)->toMap();
    const QString folder = QFileInfo(location->path).absolutePath();
    // On failure the pending changes stay, so the next call tries them again, and the cache
    // already shows them.
    if (!QDir().mkpath(folder) || !cfprefs::writePropertyListFile(location->path, written))
        return false;
    // The cache takes exactly what the file now holds, without the values that were left out.
    domain.values = written;
    domain.pending.clear();
    return true;
}
