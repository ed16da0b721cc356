#pragma once

// The preference store: one dictionary of named settings and the open-with application list,
// held for the whole process and kept in the Core Foundation preferences of one application
// id as the values "Preferences" and "OpenWithApps". Loaded once at start-up, changed in
// memory by the controllers (GlobalsAccess), written at quit.
//
// Every read of one value goes through preferenceValue, with one rule for a key the
// dictionary lacks: the default of the process's schema (the session installs its profile's).

#include "browser/prefs/PreferenceSchema.h"
#include "platform/cfprefs/CFPreferences.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

inline const QString kPreferencesValueName = QStringLiteral("Preferences");
inline const QString kOpenWithAppsValueName = QStringLiteral("OpenWithApps");

// The open-with list keeps the newest entries up to this many.
constexpr qsizetype kMaxOpenWithApps = 100;

class Globals {
public:
    // The application's store by default; another store passes its own schema and id.
    explicit Globals(PreferenceSchema schema = PreferenceSchema::application(),
        QString applicationID = kCFPreferencesCurrentApplication);

    // The dictionary and the list are process-wide; the setters replace them as a whole.
    static QVariantMap getPreferencesValue();
    static void setPreferencesValue(const QVariantMap& preferences);
    static QVariantList getOpenWithAppListValue();
    static void setOpenWithAppListValue(const QVariantList& list);

    // Every key of the schema: the stored value where it fits the key, else the default.
    void loadPreferencesGlobals();
    // The stored list without entries that are not {"path": text, "isSelected": bool}
    // dictionaries, at most kMaxOpenWithApps of the newest; empty when nothing is stored.
    void loadOpenWithAppListGlobals();

    // Each stores one value, pending until the next synchronisation; the dictionary with the
    // schema's keys only.
    void savePreferencesGlobalsToDisk() const;
    void saveOpenWithAppListGlobalsToDisk() const;
    // Stores both and synchronises; false when they could not be written.
    bool saveAllGlobalsToDisk() const;

    // One value of the dictionary, or the schema's default for a key it lacks (invalid for a
    // key the schema lacks too), and its replacement; an invalid value is not stored.
    static QVariant preferenceValue(const QString& key);
    static void setPreferenceValue(const QString& key, const QVariant& value);
    // The value under the key in the list's entry at the index; invalid when there is none.
    static QVariant openWithAppListEntryValue(qsizetype index, const QString& key);

    // The schema whose defaults answer for missing keys; the application's until another is
    // set.
    static void setPreferenceSchema(const PreferenceSchema& schema);

private:
    PreferenceSchema schema_;
    QString applicationID_;
};

// The stored open-with list made safe to use (see loadOpenWithAppListGlobals).
QVariantList conformingOpenWithAppList(const QVariant& stored);
