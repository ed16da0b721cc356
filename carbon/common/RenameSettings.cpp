/*
 * Reads and writes rename values straight through the preference dictionary, keeping no copy here,
 * and gathers the stored rules with the host's names into one settings value for composing new
 * names. The getters rely on QVariant's conversions: an absent value reads as false, 0 or an empty
 * string.
 */
#include "carbon/common/RenameSettings.h"

#include "browser/prefs/Globals.h"
#include "carbon/common/HostBoxes.h"
#include "platform/launchservices/TypeIdentifiers.h"

namespace carbon {

bool GetRenameBooleanGlobal(const QString& key)
{
    return Globals::preferenceValue(key).toBool();
}

void SetRenameBooleanGlobal(const QString& key, bool value)
{
    Globals::setPreferenceValue(key, value);
}

std::int64_t GetRenameIntGlobal(const QString& key)
{
    return Globals::preferenceValue(key).toLongLong();
}

void SetRenameIntGlobal(const QString& key, std::int64_t value)
{
    Globals::setPreferenceValue(key, qint64(value));
}

QString GetRenameStringGlobal(const QString& key)
{
    return Globals::preferenceValue(key).toString();
}

void SetRenameStringGlobal(const QString& key, const QString& value)
{
    Globals::setPreferenceValue(key, value);
}

NewNameSettings CarbonNewNameSettings()
{
    NewNameSettings settings;
    settings.rules
        = RenameRulesFromPreferences(Globals::preferenceValue, kCarbonXTensionRenameProfile);
    // Points at the same profile that the rules above were read with.
    settings.profile = &kCarbonXTensionRenameProfile;
    settings.documentName = GetProjectName();
    settings.layoutName = GetLayoutName();
    settings.standardExtension = StandardFileExtensionForPath;
    return settings;
}

} // namespace carbon
