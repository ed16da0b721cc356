#pragma once

// Pictures relinked in InDesign through the script side: one picture to a file, or every
// picture that links one file to another.

#include "scriptapp/engine/picinfo.h"

#include <QString>

namespace scriptapp {

// The record's keys and the file's HFS path into the hand-over record, then "Trigger1-Relink".
// A file on no volume shows "Cannot relink this picture:" with the record's name and fires
// nothing. Always 0.
OSErr ReLinkPictureWithNewPath(const picinfo& record, const QString& newPath);

// Every full-list picture that links the old file relinked to the new one and marked for
// refresh, the progress bar shown meanwhile; the cancel keys stop it.
void ChangePathsOfAllPictureOccurrencies(const QString& oldPath, const QString& newPath);

} // namespace scriptapp
