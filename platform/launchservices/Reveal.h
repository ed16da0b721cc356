#pragma once

// Showing files and folders in the file manager: the freedesktop FileManager1 service selects
// files in its windows or opens folders; where no such service answers, the folders are
// opened with the default application for folders instead.

#include <QDBusConnection>
#include <QStringList>

namespace launchservices {

struct RevealResult {
    enum class Action {
        NothingToReveal, // none of the paths exists; nothing was asked
        ShowedItems, // the file manager service took the items
        OpenedFolders, // no file manager service answered: the folders were opened
        Failed, // neither worked
    };
    Action action = Action::NothingToReveal;
    QStringList paths; // the paths asked for that exist, in the order given, each once
    QStringList folders; // the folders holding them, each once, for the fall-back
    QString error; // why the service (and, for Failed, the fall-back) did not answer
};

// Selects the existing ones of the absolute paths in the file manager with one
// org.freedesktop.FileManager1.ShowItems call on the bus, their "file://" URIs exactly as
// GLib makes them. When the bus is not connected, the service is neither running nor
// activatable, or it answers with an error or not in time, the folders holding the paths
// are opened, in one launch, with the default application for folders (GIO). Relative and
// missing paths are left out. Blocks until the service answers; main thread.
RevealResult revealInFileViewer(
    const QStringList& paths, const QDBusConnection& bus = QDBusConnection::sessionBus());

// Opens a file-viewer window rooted at the folder (an existing absolute path): one
// org.freedesktop.FileManager1.ShowFolders call, or, as above, the folder opened with the
// default application for folders. NothingToReveal for a path that is not a folder; the
// result's paths and folders hold the folder. Blocks until the service answers; main thread.
RevealResult openFolderInFileViewer(
    const QString& folder, const QDBusConnection& bus = QDBusConnection::sessionBus());

} // namespace launchservices
