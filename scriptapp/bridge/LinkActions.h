#pragma once

// The link pop-downs' actions on the pictures of window "Main", each through the script
// side's triggers; the changed rows are left marked for the caller's rebuild.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/engine/picinfo.h"

#include <QString>

#include <functional>

namespace scriptapp {

// The link pop-down's item 0 (524, 0): the display row's picture relinked to a file the user
// chooses, and every other occurrence of its file too when the user says so.
void HandleReplacePicture(SInt32 row, const picinfo& record);

// The update pop-down's other items (523): each selected picture updated by its status. A
// missing one is located with the chooser (its other occurrences, and the other missing
// pictures of the chosen folder, as the user says); a modified one is reimported with every
// occurrence of its file; an OK or embedded one is left. A cancelled chooser ends the walk.
void HandleUpdateSelectedPictures();
// One picture of that walk: noErr, or the chooser's answer when no file was chosen.
OSErr HandleUpdateLink(SInt32 row, const picinfo& record);

// The update pop-down's item 2 (523, 2): every modified picture of the full list reimported,
// the progress bar shown meanwhile (the cancel keys end the walk), the count reported.
void HandleUpdateAllModified();
// The report's text for that many modified pictures.
QString ModifiedPicturesFoundText(SInt32 count);

// The link pop-down's item 2 (524, 2): every selected picture embedded, whatever its status.
void HandleEmbedSelectedPictures();

// The link pop-down's item 3 (524, 3): each selected picture relinked to the file of its whole
// name in the folder. Those the folder holds no regular file for, and those InDesign did not
// relink, are named in one note.
void HandleLinkSelectedPicturesToFolder(const QString& folder);
// One picture of that walk: 0 when InDesign relinked it, -1 otherwise.
SInt32 LinkPictureToFolder(SInt32 row, const picinfo& record, const QString& folder);
// The list of failed names grown by one, as the note shows it.
void AppendFailedName(QString& list, const QString& name);

// The rows the action marked read again and the table re-sorted, the selection kept.
void RunLinkAction(const std::function<void()>& action);

} // namespace scriptapp
