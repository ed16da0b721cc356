/*
 * Reads single preferences as plain numbers and flags; a key unknown to dictionary and schema
 * gives 0 or false.
 */
#include "browser/prefs/ViewSettings.h"

#include "browser/prefs/Globals.h"

qint64 IntegerPreference(const QString& key)
{
    return Globals::preferenceValue(key).toLongLong();
}

bool BooleanPreference(const QString& key)
{
    return Globals::preferenceValue(key).toBool();
}

bool GridViewShown()
{
    return IntegerPreference(QStringLiteral("viewType")) == kGridView;
}
