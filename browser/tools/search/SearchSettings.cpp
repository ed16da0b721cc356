/*
 * Copies the search preferences into one plain struct, so later changes to the store do not reach
 * a search already set up from it.
 */
#include "browser/tools/search/SearchSettings.h"

#include "browser/prefs/Globals.h"

SearchSettings ReadSearchSettings()
{
    const auto value = [](const QString& key) { return Globals::preferenceValue(key); };
    SearchSettings settings;
    // Each field is overwritten here, so the struct's own defaults do not survive; a value that
    // cannot be converted to a number reads as 0.
    settings.mode = value(kSearchModeTypeKey).toLongLong() == qint64(SearchMode::typedName)
        ? SearchMode::typedName
        : SearchMode::missingPictures;
    settings.selectedVolumeRow = value(kSelectedVolumeRowKey).toLongLong();
    settings.volumeCount = value(kVolumeCountKey).toLongLong();
    settings.folderPath = value(kSearchFolderPathKey).toString();
    settings.folderChosen = value(kSearchFolderChosenKey).toBool();
    settings.replaceAll = value(kSearchReplaceAllKey).toBool();
    settings.subfolders = value(kSearchSubfoldersKey).toBool();
    settings.matchFileAndFolder = value(kSearchMatchFileAndFolderKey).toBool();
    settings.ignoreExtensions = value(kSearchIgnoreFileExtensionsKey).toBool();
    return settings;
}
