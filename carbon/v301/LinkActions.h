#pragma once

// Version 3.01's link actions: files told apart by volume, folder and name; a picture
// relinked to a found file with its other occurrences and the other missing pictures of the
// file's folder; every modified picture updated; pictures linked to the files of their names
// in a folder.

#include "carbon/v301/RelinkOptions.h"
#include "platform/carbon/FSSpec.h"
#include "platform/carbon/MacTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace carbon::v5 {
struct picinfo;
}

namespace carbon::v301 {

// The spec of the file the record's box links; a missing file's too while its folder is there.
FSSpec PictureFileSpec(const v5::picinfo& record);

// Relinks to newPath every full-list row linking a disk file that is the same as oldFile,
// marking each; re-imports each (reimport) and, without retain, makes its placement plain.
// The main dialog's bar runs and can cancel while the dialog is open; a failed placement write
// ends the walk.
void ChangePathsOfAllPictureOccurrencies(
    const FSSpec& oldFile, const QString& newPath, bool retain, bool reimport);

// The display row's picture relinked to the found file as the options say, then the other
// missing pictures of its folder offered in one question.
void HandleRelinkPicture(std::int32_t row, const QString& newPath);

// A missing picture relinked to a file chosen among the types the host imports (its other
// occurrences too with replace all), then the others of that folder offered; any other status
// but OK re-imports every occurrence of the file. The chooser's result when it was not
// confirmed, else noErr.
OSErr HandleUpdateLink(std::int32_t row);
// Each row in turn; a cancelled chooser stops the rest.
void HandleUpdateSelected(const QList<std::int32_t>& rows);

// The picture replaced by a chosen file through the host's import, its attributes carried over
// when retained, and with replace all the other occurrences of its old file relinked and
// re-imported. A cancelled chooser or a failed attribute write ends it.
void HandleReplacePicture(std::int32_t row);

// The check boxes of the Relink dialog: retain attributes (item 9), replace all (item 10).
struct RelinkChoices {
    bool retain = true;
    bool replaceAll = true;
    bool replaceAllEnabled = true;
};
// As the dialog opens for a picture with or without a disk file.
RelinkChoices RelinkDialogOpening(bool diskFile);
// The options its OK leaves: replace all only changes for a picture with a disk file.
void AcceptRelinkDialog(bool diskFile, const RelinkChoices& checked);

// Re-imports every modified picture of the full list (the bar can cancel while the main
// dialog is open) and tells how many in an alert; the count.
std::int32_t HandleUpdateAllModified();
QString UpdatedPicturesMessage(std::int32_t count);

// Relinks each display row's picture that links a disk file to the file of its name in the
// folder, only where that is an existing regular file; the names of the others are told in
// one alert at the end and returned.
QStringList LinkPicturesToFolder(const QList<std::int32_t>& rows, const QString& folder);

enum class MoveMode : std::int16_t { move = 0, copyAndRelink = 2, copyOnly = 3 };

// Moves or copies each distinct file of the display rows' pictures (those with a reached disk
// file that is not missing) into the folder; a move or a copy of mode 2 relinks every box of
// the file to the one in the folder. Boxes are read back after a move: when one still links
// the old place, the file goes back and the boxes moved with it are relinked to it. A failure
// is told per file and the file's boxes stay as they were.
void MovePicturesToFolder(const QList<std::int32_t>& rows, const QString& folder, MoveMode mode);

// The alert's text for a file that could not be moved or copied.
QString MoveFailureMessage(const QString& name, MoveMode mode, OSErr error);

} // namespace carbon::v301
