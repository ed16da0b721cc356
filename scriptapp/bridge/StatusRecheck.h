#pragma once

// Coming back to the application: the listed pictures whose files changed on disk meanwhile
// are read again from InDesign, the others left alone.

#include "scriptapp/engine/picinfo.h"

namespace scriptapp {

// Whether a record that links a file is to be read again: a file at its path whose date
// differs from the record's, or equals it while the record is missing; no file while it is OK.
bool PictureFileSituationChanged(const picinfo& record);

// Marks and stores every full-list record whose file situation changed. With none, nothing
// else happens (no trigger, no rebuild, no report); otherwise the marked rows are read again
// and re-sorted with the user's selection kept.
void CheckForPicStatusChange();

} // namespace scriptapp
