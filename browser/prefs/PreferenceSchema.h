#pragma once

// The keys of a preference dictionary with their types, defaults and valid ranges, and the
// rule that turns a stored dictionary into the one the program runs with. The application's
// schema is one table; other stores are declared from it (keys left out, other defaults,
// keys added, another rule for stored dictionaries) rather than copied.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

enum class PreferenceType { Integer, Boolean, Real, String };

struct IntegerRange {
    qint64 minimum;
    qint64 maximum;
};

// Ranges of values that the program uses as sizes, divisors or indexes.
namespace preferenceRanges {
constexpr IntegerRange listViewRowSize { 12, 96 };
constexpr IntegerRange gridViewRowSize { 120, 800 };
constexpr IntegerRange columnOption { 0, 23 };
constexpr IntegerRange columnIndex { 0, 13 };
constexpr IntegerRange columnWidth { 0, 9999 };
} // namespace preferenceRanges

struct PreferenceKey {
    QString key;
    PreferenceType type;
    QVariant defaultValue; // qint64, bool, double or QString, by type
    std::optional<IntegerRange> range; // integers outside are clamped into it
};

// Which stored dictionaries a store takes values from.
enum class StoredDictionaryRule {
    AnyDictionary,
    // Only a dictionary with exactly as many entries as the schema has keys; any other is
    // from another version and is ignored whole.
    SameEntryCountOnly,
};

class PreferenceSchema {
public:
    explicit PreferenceSchema(std::vector<PreferenceKey> keys,
        StoredDictionaryRule rule = StoredDictionaryRule::AnyDictionary);

    // The application's 126 keys.
    static const PreferenceSchema& application();

    // Declaring another store from this one. Naming a key the schema lacks, or giving a
    // default of the wrong type, is a programming error (std::invalid_argument).
    PreferenceSchema withoutKeys(const QStringList& keys) const;
    PreferenceSchema withDefaults(const QVariantMap& defaults) const;
    PreferenceSchema withAddedKeys(const std::vector<PreferenceKey>& keys) const;
    PreferenceSchema withStoredDictionaryRule(StoredDictionaryRule rule) const;

    const std::vector<PreferenceKey>& keys() const { return keys_; }
    StoredDictionaryRule storedDictionaryRule() const { return rule_; }
    const PreferenceKey* find(const QString& key) const;

    QVariantMap defaults() const;

    // The dictionary to run with: every key of the schema, holding the stored value where the
    // rule accepts the stored dictionary and the value fits the key, else the default. Keys
    // the schema lacks are dropped.
    QVariantMap load(const QVariant& stored) const;

private:
    std::vector<PreferenceKey> keys_;
    StoredDictionaryRule rule_;
};

// The 13 keys of the application's own that the XTensions' stores leave out: its search
// modes, relink options, tools toolbar and information panel sections.
const QStringList& applicationOnlyPreferenceKeys();

// The stored value as the key's type, clamped into its range; nothing when it does not fit:
// another type, a real that is not a whole number for an integer key, a non-finite real.
// An integer is taken for a real key.
std::optional<QVariant> conformingValue(const PreferenceKey& key, const QVariant& stored);
