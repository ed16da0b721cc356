#pragma once

// The link changes the relink actions share besides the relinks themselves: a picture's
// reimport from its file, and the offer to relink the other missing pictures a folder holds.

#include "scriptapp/engine/picinfo.h"

#include <QString>

namespace scriptapp {

// The picture's keys into the hand-over record, for the trigger fired next.
void HandOverPicture(UInt8 masterPage, SInt32 firstKeyID, SInt32 secondKeyID);

// The picture handed over, then "Trigger3-ReimportPic".
void MyReimportPic(UInt8 masterPage, SInt32 firstKeyID, SInt32 secondKeyID);

// Every full-list picture that links the record's file with the record's disk date reimported
// and marked for refresh. A record that links no file reimports nothing.
void ReimportAllPictureOccurrencies(const picinfo& record);

// Every missing full-list picture whose file name (its whole name) is a file of the folder:
// after one question for the walk, relinked to that file and marked for refresh, the progress
// bar shown meanwhile; Cancel or the cancel keys end the walk.
void CheckForMissingPicturesInSameFolder(const QString& folder);

} // namespace scriptapp
