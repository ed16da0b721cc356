/*
 * Defines the preference keys once, as inline constants that several source files can include
 * without clashing.
 */
#pragma once

// The link panels' preference keys, the same in every form of the panel.

#include <QString>

namespace linkKeys {
// Settings are stored under these strings, so a changed string no longer finds the value saved
// before.
inline const QString kLinkOn = QStringLiteral("linkOn");
inline const QString kRelinkAction = QStringLiteral("linkRelinkAction");
inline const QString kBatchActionType = QStringLiteral("relinkBatchActionType");
// The string does not always follow the constant's name, and this key is separate from
// kSearchReplaceAll.
inline const QString kReplaceAll = QStringLiteral("linkReplaceAll");
inline const QString kReplaceFilePath = QStringLiteral("replaceFilePath");
inline const QString kReplaceFileChosen = QStringLiteral("replaceFileChosen");
inline const QString kDestFolderPath = QStringLiteral("linkDestFolderPath");
inline const QString kDestFolderChosen = QStringLiteral("linkDestFolderChosen");
inline const QString kIncludeSubfolders = QStringLiteral("relinkIncludeSubfolders");
inline const QString kIgnoreFileExtensions = QStringLiteral("relinkIgnoreFileExtensions");
inline const QString kShowAllFiles = QStringLiteral("relinkShowAllFiles");
inline const QString kSearchReplaceAll = QStringLiteral("searchReplaceAll");
} // namespace linkKeys
