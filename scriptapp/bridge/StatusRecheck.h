#pragma once

// Coming back to the application: the listed pictures whose files changed on disk meanwhile
// are read again from InDesign, the others left alone.

namespace scriptapp {

// Marks and stores every full-list record that links a file whose situation changed: a file
// at its path dated otherwise than the record, or dated alike while the record is missing;
// no file while it is OK. With none, nothing
// else happens (no trigger, no rebuild, no report); otherwise the marked rows are read again
// and re-sorted with the user's selection kept.
void CheckForPicStatusChange();

} // namespace scriptapp
