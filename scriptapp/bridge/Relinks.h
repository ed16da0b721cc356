#pragma once

// Pictures relinked in InDesign through the script side: one picture to a file, or every
// picture that links one file to another.

#include "scriptapp/engine/picinfo.h"

#include <QString>

namespace scriptapp {

// The record's keys and the file's HFS path into the hand-over record, then "Trigger1-Relink".
// A file on no volume shows "Cannot relink this picture:" with the record's name, fires
// nothing and answers bdNamErr; else noErr (whether InDesign took it shows in the row read
// again, RelinkTook).
OSErr ReLinkPictureWithNewPath(const picinfo& record, const QString& newPath);

// Every full-list picture that links the old file relinked to the new one and marked for
// refresh, the progress bar shown meanwhile; the cancel keys stop it.
void ChangePathsOfAllPictureOccurrencies(const QString& oldPath, const QString& newPath);

// Whether a relink took, from the record read again after it: InDesign may refuse a relink,
// or answer success and change nothing. It took when the record links the target and the
// target is not missing.
bool RelinkTook(const picinfo& reread, const QString& target);
// The note that InDesign did not relink the picture named by the record.
void ReportRelinkNotTaken(const picinfo& record);

} // namespace scriptapp
