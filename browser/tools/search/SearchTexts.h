#pragma once

// The search panel's own texts. "\r" separates lines, as in the system's texts; a view shows
// it as a line break.

#include "browser/tools/search/SearchEntries.h"

#include <QString>

inline const QString kSearchButtonTitle = QStringLiteral("Search");
inline const QString kCancelButtonTitle = QStringLiteral("Cancel");
inline const QString kCancelingButtonTitle = QStringLiteral("Canceling...");
inline const QString kNoMissingImagesText = QStringLiteral("No missing images");
inline const QString kSearchingText = QStringLiteral("Searching...");
inline const QString kNoSearchSelectionText = QStringLiteral("No selection in \rSearch list");
inline const QString kMultipleSearchSelectionText
    = QStringLiteral("Multiple selection in \rSearch list");
inline const QString kNoPictureSelectionText = QStringLiteral("No selection in \rPicture list");
inline const QString kMultiplePictureSelectionText
    = QStringLiteral("Multiple selection in \rPicture list");
inline const QString kPathTitle = QStringLiteral("Path:");
inline const QString kMissingPathTitle = QStringLiteral("Missing path:");
inline const QString kOriginalImageLabel = QStringLiteral("Original image to be replaced");
inline const QString kFolderColumnTitle = QStringLiteral("Folder");
inline const QString kVolumeColumnTitle = QStringLiteral("Volume");
inline const QString kCannotRelinkText = QStringLiteral("Can't relink image.");
inline const QString kRelinkingFailedText = QStringLiteral("Relinking failed.");
inline const QString kOneImageRelinkedText = QStringLiteral("One image was relinked.");
inline const QString kRelinkSelectedTitle = QStringLiteral("Relink Selected");
inline const QString kRelinkAllTitle = QStringLiteral("Relink All");
// The batch's button while it runs: the key that stops it.
inline const QString kBatchCancelTitle = QStringLiteral("Ctrl+. to cancel");
inline const QString kUnknownDateText = QStringLiteral("Unknown");
inline const QString kUnknownModifiedDateText = QStringLiteral("Unknown modified date");
inline const QString kUnknownColorSpaceText = QStringLiteral("Unknown");
inline const QString kErrorFileName = QStringLiteral("*Error*");

// "Checking file %li; found: %lu"
QString CheckingFileText(qint64 itemsMet, qint64 matchesSoFar);
// "Searching \"%@\"..."
QString SearchingRootText(const QString& displayName);
// Mode 0 "Found %li of %li missing images", mode 1 "Matches: %li".
QString SearchCountText(SearchMode mode, qint64 totalMatches, qint64 soughtCount);
// What the search could not look at: "1 folder could not be searched: \"%@\"" or "%li
// folders could not be searched, \"%@\" among them"; and "1 file was left out: its name is
// not UTF-8, which no layout can link to" or "%li files were left out: …".
QString UnsearchedFoldersText(qint64 count, const QString& first);
QString NamesNotUTF8Text(qint64 count);

// "Relinking %@" (one relink, mode 1).
QString RelinkingOneText(const QString& fileName);
// "Relinking \"%@\"\r(%li of %li)"
QString RelinkingBatchText(const QString& fileName, qint64 number, qint64 total);
// The batch's count: "1 image was relinked." or "%li images were relinked.", each with
// "; %li failed." in place of the full stop when some failed.
QString BatchRelinkCountText(qint64 relinked, qint64 failed);

// Why a result cannot be relinked.
QString FoundFileGoneText(const QString& path);
QString PictureGoneText(const QString& originalPath);

// The results list's name cell: the file's name ("*Error*" without a path) and
// "In \"%@\" | %@" with the name of its folder and its kind.
QString ResultFileNameLine(const QString& path);
QString ResultFolderLine(const QString& path, const QString& kind);

// The volumes read before they were unmounted, which were not searched: "The volume \"%@\" is
// no longer mounted and was not searched" or "%li volumes are no longer mounted and were not
// searched, \"%@\" among them".
QString UnmountedVolumesText(qint64 count, const QString& first);
