#include "xtension/common/OrvellaGlobals.h"

namespace xtension {

namespace {

constexpr qint64 kColumnWidths[14] = { 60, 36, 160, 60, 75, 55, 70, 125, 90, 70, 70, 80, 70, 100 };

QVariantMap xtensionDefaults()
{
    QVariantMap defaults {
        { "readAdditionalTIFFInfo", false },
        { "readAdditionalEPSInfo", false },
        { "otherMissingImagesSearchSubfolders", false },
        { "doubleClickAction", qint64(2) },
        { "windowWidth", 1022.0 },
        { "windowHeight", 822.0 },
        // The XTensions' new-name components count the layout-name item.
        { "renameNewNameType2", qint64(15) },
        { "renameNewNameType3", qint64(13) },
        { "renameNewNameType4", qint64(9) },
    };
    for (int n = 1; n <= 14; ++n)
        defaults.insert(QStringLiteral("widthColumn%1").arg(n), kColumnWidths[n - 1]);
    return defaults;
}

// The index of the shortcut pop-up: F1 to F15.
constexpr IntegerRange kMenuKeystrokeType { 0, 14 };

PreferenceSchema makeSchema()
{
    const std::vector<PreferenceKey> menuShortcut {
        { "menuKeystrokeType", PreferenceType::Integer, qint64(12), kMenuKeystrokeType },
        { "menuKeystrokeUseShift", PreferenceType::Boolean, false, {} },
        { "menuKeystrokeUseOption", PreferenceType::Boolean, false, {} },
        { "menuKeystrokeUseControl", PreferenceType::Boolean, true, {} },
    };
    return PreferenceSchema::application()
        .withoutKeys(applicationOnlyPreferenceKeys())
        .withDefaults(xtensionDefaults())
        .withAddedKeys(menuShortcut);
}

} // namespace

const PreferenceSchema& XTensionPreferenceSchema()
{
    static const PreferenceSchema schema = makeSchema();
    return schema;
}

OrvellaGlobals::OrvellaGlobals(const QString& applicationID)
    : Globals(XTensionPreferenceSchema(), applicationID)
{
    // A key the dictionary lacks reads the XTensions' default, not the application's.
    setPreferenceSchema(XTensionPreferenceSchema());
}

} // namespace xtension
