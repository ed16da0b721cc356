/*
 * Declares preference schemas and turns stored dictionaries into complete ones. Each schema,
 * derived ones included, is built by the one constructor, which refuses duplicate keys and unfit
 * defaults, so load can start from the defaults without checking them. conformingValue decides
 * what fits a key, both for stored values and, through checkDefault, for declared defaults. The
 * two sides treat a misfit differently: a bad declaration throws, a bad stored value gives way to
 * the default.
 */
#include "browser/prefs/PreferenceSchema.h"

#include "platform/cfprefs/PropertyList.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Converts without rounding: 3.0 gives 3, while 3.5 gives nothing.
std::optional<qint64> integerValue(const QVariant& value)
{
    const int type = value.typeId();
    // Unsigned values come first because toLongLong would turn one above the qint64 maximum into a
    // negative number.
    if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value.toULongLong());
    }
    if (cfprefs::isIntegerValueType(type))
        return value.toLongLong();
    if (cfprefs::isRealValueType(type)) {
        const double real = value.toDouble();
        // 2^63 is exact in a double; the range is [-2^63, 2^63).
        constexpr double limit = 9223372036854775808.0;
        // Converting a double outside the target's range is undefined behaviour, so the bounds are
        // tested before the cast. The upper one is excluded because the largest qint64 is 2^63 -
        // 1.
        if (!std::isfinite(real) || std::trunc(real) != real || real < -limit || real >= limit)
            return std::nullopt;
        return qint64(real);
    }
    return std::nullopt;
}

// The attribute tells the compiler that callers end here; withDefaults, for one, must not go on to
// use its end iterator.
[[noreturn]] void declarationError(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

// A default must already be what loading would make of it: the key's own type, in range.
void checkDefault(const PreferenceKey& key, const QVariant& value)
{
    // The type ids are compared separately because QVariant's equality treats an int 5 and a
    // qint64 5 as the same. A default out of range shows up as a changed value: 100 for
    // listViewRowSize comes back as 96.
    const std::optional<QVariant> conforming = conformingValue(key, value);
    if (!conforming || conforming->typeId() != value.typeId() || *conforming != value)
        declarationError(
            QStringLiteral("default of the wrong type or out of range for ") + key.key);
}

} // namespace

std::optional<QVariant> conformingValue(const PreferenceKey& key, const QVariant& stored)
{
    switch (key.type) {
    case PreferenceType::Integer: {
        std::optional<qint64> value = integerValue(stored);
        if (!value)
            return std::nullopt;
        // With the range 12 to 96 a stored 1000 becomes 96 rather than falling back to the
        // default. std::clamp requires that minimum does not exceed maximum.
        if (key.range)
            value = std::clamp(*value, key.range->minimum, key.range->maximum);
        return QVariant(*value);
    }
    case PreferenceType::Real: {
        if (!cfprefs::isRealValueType(stored.typeId())
            && !cfprefs::isIntegerValueType(stored.typeId()))
            return std::nullopt;
        const double value = stored.toDouble();
        if (!std::isfinite(value))
            return std::nullopt;
        return QVariant(value);
    }
    // No conversion here: a stored integer 1 is not taken for true.
    case PreferenceType::Boolean:
        if (stored.typeId() != QMetaType::Bool)
            return std::nullopt;
        return stored;
    case PreferenceType::String:
        if (stored.typeId() != QMetaType::QString)
            return std::nullopt;
        return stored;
    }
    return std::nullopt;
}

PreferenceSchema::PreferenceSchema(std::vector<PreferenceKey> keys, StoredDictionaryRule rule)
    : keys_(std::move(keys))
    , rule_(rule)
{
    // Runs for derived schemas as well, so withAddedKeys needs no check of its own for a name
    // already present.
    QSet<QString> seen;
    for (const PreferenceKey& key : keys_) {
        if (seen.contains(key.key))
            declarationError(QStringLiteral("preference key declared twice: ") + key.key);
        checkDefault(key, key.defaultValue);
        seen.insert(key.key);
    }
}

const PreferenceKey* PreferenceSchema::find(const QString& key) const
{
    const auto it = std::find_if(
        keys_.begin(), keys_.end(), [&key](const PreferenceKey& k) { return k.key == key; });
    // The pointer leads into keys_ and is valid only while this schema exists and is not assigned
    // to.
    return it == keys_.end() ? nullptr : &*it;
}

PreferenceSchema PreferenceSchema::withoutKeys(const QStringList& keys) const
{
    // Checked first because the filter below would pass over a misspelt name without a sign.
    for (const QString& key : keys) {
        if (!find(key))
            declarationError(QStringLiteral("no preference key ") + key);
    }
    std::vector<PreferenceKey> kept;
    std::copy_if(keys_.begin(), keys_.end(), std::back_inserter(kept),
        [&keys](const PreferenceKey& k) { return !keys.contains(k.key); });
    return PreferenceSchema(std::move(kept), rule_);
}

PreferenceSchema PreferenceSchema::withDefaults(const QVariantMap& defaults) const
{
    std::vector<PreferenceKey> changed = keys_;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const auto key = std::find_if(changed.begin(), changed.end(),
            [&it](const PreferenceKey& k) { return k.key == it.key(); });
        if (key == changed.end())
            declarationError(QStringLiteral("no preference key ") + it.key());
        // Checks against the type and range the key already has; this function can change neither,
        // nor the key order.
        checkDefault(*key, it.value());
        key->defaultValue = it.value();
    }
    return PreferenceSchema(std::move(changed), rule_);
}

PreferenceSchema PreferenceSchema::withAddedKeys(const std::vector<PreferenceKey>& keys) const
{
    std::vector<PreferenceKey> all = keys_;
    all.insert(all.end(), keys.begin(), keys.end());
    return PreferenceSchema(std::move(all), rule_);
}

PreferenceSchema PreferenceSchema::withStoredDictionaryRule(StoredDictionaryRule rule) const
{
    return PreferenceSchema(keys_, rule);
}

QVariantMap PreferenceSchema::defaults() const
{
    QVariantMap result;
    for (const PreferenceKey& key : keys_)
        result.insert(key.key, key.defaultValue);
    return result;
}

QVariantMap PreferenceSchema::load(const QVariant& stored) const
{
    QVariantMap result = defaults();
    // Covers a store with nothing in it too, where the variant is invalid.
    if (stored.typeId() != QMetaType::QVariantMap)
        return result;
    const QVariantMap storedMap = stored.toMap();
    // Only the counts are compared, not the names: with 126 keys, a dictionary of 125 entries is
    // ignored even if each of them would fit.
    if (rule_ == StoredDictionaryRule::SameEntryCountOnly
        && storedMap.size() != qsizetype(keys_.size()))
        return result;
    // Going through the schema's keys rather than the stored ones is what drops unknown keys.
    for (const PreferenceKey& key : keys_) {
        const auto it = storedMap.constFind(key.key);
        if (it == storedMap.cend())
            continue;
        if (const std::optional<QVariant> value = conformingValue(key, it.value()))
            result.insert(key.key, *value);
    }
    return result;
}
