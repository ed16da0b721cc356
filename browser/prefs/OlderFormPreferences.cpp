/*
 * Derives the older forms' schema from the application's table by dropping keys and replacing
 * defaults.
 */
#include "browser/prefs/OlderFormPreferences.h"

namespace {

constexpr qint64 kColumnWidths[14] = { 60, 36, 160, 60, 75, 55, 70, 125, 90, 70, 70, 80, 70, 100 };

} // namespace

QVariantMap OlderFormPreferenceDefaults()
{
    // The types are spelled out because withDefaults demands the key's exact type: a plain 2 would
    // be an int and throw.
    QVariantMap defaults {
        { "readAdditionalTIFFInfo", false },
        { "readAdditionalEPSInfo", false },
        { "otherMissingImagesSearchSubfolders", false },
        { "doubleClickAction", qint64(2) },
        { "windowWidth", 1022.0 },
        { "windowHeight", 822.0 },
    };
    for (int n = 1; n <= 14; ++n)
        defaults.insert(QStringLiteral("widthColumn%1").arg(n), kColumnWidths[n - 1]);
    return defaults;
}

PreferenceSchema OlderFormPreferenceSchema()
{
    return PreferenceSchema::application()
        .withoutKeys(applicationOnlyPreferenceKeys())
        .withDefaults(OlderFormPreferenceDefaults());
}
