#include "xtension/common/OrvellaGlobals.h"

#include "browser/prefs/OlderFormPreferences.h"

namespace xtension {

namespace {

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
    // The XTensions' new-name components count the layout-name item.
    const QVariantMap renameComponents {
        { "renameNewNameType2", qint64(15) },
        { "renameNewNameType3", qint64(13) },
        { "renameNewNameType4", qint64(9) },
    };
    return OlderFormPreferenceSchema().withDefaults(renameComponents).withAddedKeys(menuShortcut);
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
