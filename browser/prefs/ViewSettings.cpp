#include "browser/prefs/ViewSettings.h"

#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"

namespace {

QVariant preference(const QString& key)
{
    const QVariant stored = Globals::preferenceValue(key);
    if (stored.isValid())
        return stored;
    const PreferenceKey* known = PreferenceSchema::application().find(key);
    return known ? known->defaultValue : QVariant();
}

} // namespace

qint64 IntegerPreference(const QString& key)
{
    return preference(key).toLongLong();
}

bool BooleanPreference(const QString& key)
{
    return preference(key).toBool();
}

bool GridViewShown()
{
    return IntegerPreference(QStringLiteral("viewType")) == kGridView;
}
