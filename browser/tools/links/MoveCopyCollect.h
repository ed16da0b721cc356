#pragma once

// Move, copy and collect of picture files into a folder. Each distinct file is moved or copied
// once, however many pictures of the scope place it; every full-list picture that links it
// follows the move or copy (collect relinks none), and a later picture of the scope that places
// the same file counts as done when it now links the file's new place.
//
// No file is ever replaced, and the document is never left linking a file that is not where
// it says: a move whose relinks do not all take (each checked by reading the picture again) is
// undone, the file moved back without replacing and the pictures that had followed it relinked
// back. A copy whose relink does not take leaves that picture on the original, which is still
// there.

#include "browser/core/RunCancel.h"
#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"
#include "browser/tools/links/RelinkResults.h"

#include <QString>

#include <functional>
#include <vector>

inline const QString kNoDiskFileError = QStringLiteral("Error: no disk file");
inline const QString kMissingImageError = QStringLiteral("Error: missing image");
inline const QString kMovedBackError
    = QStringLiteral("Error: the picture could not be relinked, so its file was moved back");
inline const QString kNotMovedBackError = QStringLiteral(
    "Error: the picture could not be relinked, and its file could not be moved back");
inline const QString kNotRelinkedBackError = QStringLiteral(
    "Error: the picture could not be relinked, and not all of its file's pictures could be "
    "relinked back");
inline const QString kCopyNotRelinkedError
    = QStringLiteral("Error: the picture could not be relinked to the copy");

struct FolderActionRun {
    qint64 succeeded = 0;
    qint64 failed = 0;
    bool cancelled = false;
};

struct FolderActionProgress {
    // Before each picture: its position from 1, the number of pictures and its file name.
    std::function<void(qint64 position, qint64 total, const QString& name)> processing;
    // After each picture: its entry for the results list.
    std::function<void(const RelinkResultEntry& entry)> done;
};

// Runs the action (move, copy or collect) over the scope's pictures (copies of display
// records, in display order) into the folder. A cancel stops between pictures; what was done
// stays and is counted.
FolderActionRun MoveCopyCollectToFolder(const LinkRequests& host, RelinkAction action,
    const std::vector<picinfo>& pictures, const QString& folder, RunCancel& cancel,
    const FolderActionProgress& progress);
