#pragma once

// The search panel's preference values ("Preferences" dictionary), read at once into plain
// data on the main thread, so that a search works on the settings it started with.
//   "searchModeType"                      integer 0    0 missing pictures, 1 typed name
//   "selectedVolumeRow"                   integer 2    the scope pop-up's row
//   "volumeCount"                         integer 0    volumes in the pop-up
//   "searchFolderPath"                    text    ""   the chosen folder
//   "searchFolderChosen"                  bool    NO
//   "totalMatches"                        integer 0    matches of the last search
//   "searchReplaceAll"                    bool    YES  relink the other occurrences too
//   "otherMissingImagesSearchSubfolders"  bool    YES  the walk enters subfolders
//   "searchMatchFileAndFolder"            bool    NO   mode 0 also compares folder names
//   "searchIgnoreFileExtensions"          bool    NO

#include "browser/tools/search/SearchEntries.h"

#include <QString>

inline const QString kSearchModeTypeKey = QStringLiteral("searchModeType");
inline const QString kSelectedVolumeRowKey = QStringLiteral("selectedVolumeRow");
inline const QString kVolumeCountKey = QStringLiteral("volumeCount");
inline const QString kSearchFolderPathKey = QStringLiteral("searchFolderPath");
inline const QString kSearchFolderChosenKey = QStringLiteral("searchFolderChosen");
inline const QString kTotalMatchesKey = QStringLiteral("totalMatches");
inline const QString kSearchReplaceAllKey = QStringLiteral("searchReplaceAll");
inline const QString kSearchSubfoldersKey = QStringLiteral("otherMissingImagesSearchSubfolders");
inline const QString kSearchMatchFileAndFolderKey = QStringLiteral("searchMatchFileAndFolder");
inline const QString kSearchIgnoreFileExtensionsKey = QStringLiteral("searchIgnoreFileExtensions");

struct SearchSettings {
    SearchMode mode = SearchMode::missingPictures;
    qint64 selectedVolumeRow = 2;
    qint64 volumeCount = 0;
    QString folderPath;
    bool folderChosen = false;
    bool replaceAll = true;
    bool subfolders = true;
    bool matchFileAndFolder = false;
    bool ignoreExtensions = false;
};

// From the preference store; a mode code other than 1 reads as mode 0. Main thread.
SearchSettings ReadSearchSettings();
