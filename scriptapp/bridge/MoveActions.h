#pragma once

// The move pop-down's actions (525): the selected pictures' files moved (0), copied (2) or
// collected (3) into a folder. A move or copy relinks every occurrence of the file to the
// file in the folder and reads each back; one InDesign did not take is undone: the file moved
// back or the copy removed (never replacing), and said. A collect relinks nothing.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/engine/picinfo.h"

#include <QString>

namespace scriptapp {

enum MoveMode : SInt32 {
    kMoveFiles = 0,
    kCopyFiles = 2,
    kCollectFiles = 3,
};

// Each selected picture that links a file that is not missing, each distinct file once; the
// progress bar counts the selected pictures and the cancel keys end the walk. A failed move
// or copy is said for that picture and the walk goes on. Other modes do nothing.
void HandleMoveSelectedPictures(SInt32 mode, const QString& folder);

// The note's message for a move or copy of the named picture that failed with the error.
QString CannotMoveOrCopyText(const QString& name, OSErr error);

} // namespace scriptapp
