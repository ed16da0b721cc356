#pragma once

// Where the freedesktop Trash keeps trashed files. A Trash folder holds "files" (the
// trashed items) and "info"; the Folder Manager's Trash is the "files" folder, the one
// that holds the trashed items as the Mac Trash does.

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace filemanager {

// $XDG_DATA_HOME/Trash, by default ~/.local/share/Trash.
QString homeTrashPath();

// The Trash folders of the volume mounted at topdir, best first: $topdir/.Trash/$uid when
// $topdir/.Trash is a real folder (not a symbolic link) with the sticky bit, then
// $topdir/.Trash-$uid. They need not exist.
QStringList topdirTrashPaths(const QString& topdir, uid_t uid);

// The "files" folder of the Trash when both are real folders (not symbolic links: on a
// shared volume another user could plant one); with
// create, the Trash's "files" and "info" folders are made (owner only) where missing.
// Empty when there is none.
QString trashFilesFolder(const QString& trashPath, bool create);

} // namespace filemanager
