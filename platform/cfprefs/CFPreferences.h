#pragma once

// Core Foundation application preferences. Each application id is one domain, kept as an XML
// property list $XDG_CONFIG_HOME/<applicationID>.plist holding a dictionary of typed values
// (see PropertyList.h). Values are cached per domain; changes stay pending in memory until
// CFPreferencesAppSynchronize writes them.
//
// A value of the file that cannot be written back (see cfprefs::UnwritableValue) is handed
// out as it was read, and left out when the domain is next written. A domain file that cannot
// be read, is not a property list dictionary or is too large is renamed aside to
// "<applicationID>.plist.corrupt-<yyyyMMdd-hhmmss>" and the domain starts empty. An application id
// that is empty, "." or "..", or holds "/" or NUL names no file: it reads nothing, stores nothing
// and never synchronises.

#include <QString>
#include <QVariant>

#include <optional>

// Stands for the running program's own id (see cfprefs::setCurrentApplicationID).
inline const QString kCFPreferencesCurrentApplication
    = QStringLiteral("kCFPreferencesCurrentApplication");

// The value stored under the key, or an invalid QVariant when there is none.
QVariant CFPreferencesCopyAppValue(const QString& key, const QString& applicationID);

// Stores the value under the key (pending until synchronised); an invalid value removes the
// key. A value without a property list form is not stored.
void CFPreferencesSetAppValue(
    const QString& key, const QVariant& value, const QString& applicationID);

// Re-reads the domain's file, applies the pending changes on top and writes the result when
// there were any. False when they could not be written (they stay pending) or the id is
// refused.
bool CFPreferencesAppSynchronize(const QString& applicationID);

namespace cfprefs {

// The id that kCFPreferencesCurrentApplication stands for, set at start-up from the bundle
// identifier. Until then it is QCoreApplication::applicationName().
void setCurrentApplicationID(const QString& bundleID);

bool isValidApplicationID(const QString& applicationID);

// The file of the domain, or nothing for a refused id.
std::optional<QString> preferencesFilePath(const QString& applicationID);

} // namespace cfprefs
