/*
 * Forwards each call to the static accessors of Globals, reversing the arguments where Globals
 * expects the key or index first.
 */
#include "browser/prefs/GlobalsAccess.h"

#include "browser/prefs/Globals.h"

QVariant GlobalsAccess::getGlobal(const QString& key) const
{
    return Globals::preferenceValue(key);
}

void GlobalsAccess::setGlobal(const QVariant& value, const QString& key)
{
    Globals::setPreferenceValue(key, value);
}

QVariant GlobalsAccess::getOpenWithAppListGlobal(const QString& key, qsizetype index) const
{
    return Globals::openWithAppListEntryValue(index, key);
}
