/*
 * Keeps the preference values in one shared state behind a mutex and moves them to and from the
 * Core Foundation preferences. A Globals object holds just a schema and an application id; what it
 * loads replaces the shared values, so objects with different ids overwrite each other's. Loading
 * passes the stored value through schema_.load or conformingOpenWithAppList first, and saving
 * works on a copy. The shared state has a schema of its own for missing keys, which schema_ does
 * not change.
 */
#include "browser/prefs/Globals.h"

#include <mutex>

namespace {

// The process-wide preference values, read by background threads too.
struct GlobalsState {
    // Guards the three members below. It is not recursive, so code that holds it must not call
    // another accessor that locks, or the thread blocks on itself.
    std::mutex lock;
    QVariantMap preferences;
    QVariantList openWithApps;
    PreferenceSchema schema = PreferenceSchema::application();
};

GlobalsState& state()
{
    static GlobalsState instance;
    return instance;
}

} // namespace

// Copies the usable entries in their stored order and then cuts from the front: of 122 usable
// entries the first 22 go. Anything but a list gives an empty result.
QVariantList conformingOpenWithAppList(const QVariant& stored)
{
    QVariantList list;
    if (stored.typeId() != QMetaType::QVariantList)
        return list;
    for (const QVariant& entry : stored.toList()) {
        const QVariantMap map = entry.toMap();
        const QVariant path = map.value(QStringLiteral("path"));
        if (entry.typeId() != QMetaType::QVariantMap || path.typeId() != QMetaType::QString
            || path.toString().isEmpty())
            continue;
        const QVariant selected = map.value(QStringLiteral("isSelected"));
        // Rebuilding the entry drops all keys but these two. A missing flag, or one that is not a
        // bool, such as the integer 1, becomes false and does not cost the entry its place.
        list.append(QVariantMap {
            { QStringLiteral("path"), path },
            { QStringLiteral("isSelected"),
                selected.typeId() == QMetaType::Bool && selected.toBool() },
        });
    }
    // Oldest first: the oldest entries go.
    if (list.size() > kMaxOpenWithApps)
        list.remove(0, list.size() - kMaxOpenWithApps);
    return list;
}

Globals::Globals(PreferenceSchema schema, QString applicationID)
    : schema_(std::move(schema))
    , applicationID_(std::move(applicationID))
{
}

QVariantMap Globals::getPreferencesValue()
{
    const std::lock_guard guard(state().lock);
    return state().preferences;
}

void Globals::setPreferencesValue(const QVariantMap& preferences)
{
    const std::lock_guard guard(state().lock);
    state().preferences = preferences;
}

QVariantList Globals::getOpenWithAppListValue()
{
    const std::lock_guard guard(state().lock);
    return state().openWithApps;
}

void Globals::setOpenWithAppListValue(const QVariantList& list)
{
    const std::lock_guard guard(state().lock);
    state().openWithApps = list;
}

QVariant Globals::preferenceValue(const QString& key)
{
    const std::lock_guard guard(state().lock);
    const auto stored = state().preferences.constFind(key);
    if (stored != state().preferences.cend())
        return *stored;
    // The pointer leads into the shared schema, which setPreferenceSchema may replace, so the
    // default is copied out while the lock is still held.
    const PreferenceKey* known = state().schema.find(key);
    return known ? known->defaultValue : QVariant();
}

void Globals::setPreferenceSchema(const PreferenceSchema& schema)
{
    const std::lock_guard guard(state().lock);
    state().schema = schema;
}

void Globals::setPreferenceValue(const QString& key, const QVariant& value)
{
    // The earlier value stays in place. The key is not checked against a schema: an unknown one
    // lives in memory until the process ends.
    if (!value.isValid())
        return;
    const std::lock_guard guard(state().lock);
    state().preferences.insert(key, value);
}

QVariant Globals::openWithAppListEntryValue(qsizetype index, const QString& key)
{
    const std::lock_guard guard(state().lock);
    // Checked under the same lock as the access, since another thread could shorten the list in
    // between.
    if (index < 0 || index >= state().openWithApps.size())
        return {};
    return state().openWithApps.at(index).toMap().value(key);
}

void Globals::loadPreferencesGlobals()
{
    setPreferencesValue(
        schema_.load(CFPreferencesCopyAppValue(kPreferencesValueName, applicationID_)));
}

void Globals::loadOpenWithAppListGlobals()
{
    setOpenWithAppListValue(conformingOpenWithAppList(
        CFPreferencesCopyAppValue(kOpenWithAppsValueName, applicationID_)));
}

void Globals::savePreferencesGlobalsToDisk() const
{
    // Only the schema's keys: a store that takes a dictionary of its own entry count alone
    // would otherwise lose every setting to one key a controller added.
    QVariantMap preferences = getPreferencesValue();
    // Filters the copy by this object's schema_; the shared dictionary keeps its extra keys.
    preferences.removeIf([this](const auto& entry) { return !schema_.find(entry.key()); });
    CFPreferencesSetAppValue(kPreferencesValueName, preferences, applicationID_);
}

void Globals::saveOpenWithAppListGlobalsToDisk() const
{
    CFPreferencesSetAppValue(kOpenWithAppsValueName, getOpenWithAppListValue(), applicationID_);
}

bool Globals::saveAllGlobalsToDisk() const
{
    // Both values must be set before the synchronisation, whose result is the one returned.
    savePreferencesGlobalsToDisk();
    saveOpenWithAppListGlobalsToDisk();
    return CFPreferencesAppSynchronize(applicationID_);
}
