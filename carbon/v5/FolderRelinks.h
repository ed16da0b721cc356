#pragma once

// The selected pictures' files and a folder: swapped for files of the same name there, or
// moved, copied or collected into it with every occurrence relinked. A relink is read back
// from the box; one that did not take is undone, so the layout never points at a file that
// is not where it says.

#include "platform/carbon/FSSpec.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace carbon::v5 {

struct picinfo;

// The first file (not folder) of the folder, in the File Manager's order, whose name without
// its extension is the base; the folder is named by its volume and own directory id.
bool GetFirstFileNameInFolderMatchingNameOnly(
    const FSSpec& folder, const QString& base, QString* name);

// The display row's box relinked to the file of the folder the swap option names: -1 without
// a disk file, bdNamErr for a name no file can have, fnfErr when the folder has no such file,
// else the relink's result. The row is marked for refresh.
OSErr LinkPictureToFolder(std::int32_t row, const picinfo& record, const FSSpec& folder,
    std::int32_t option, const QString& customExtension);

// One move, copy or collect of the selection: the full list's rows of each host path looked
// up once, and each file handled once (its other selected rows answer as the first did).
class FolderMoveRun {
public:
    explicit FolderMoveRun(std::int32_t action);

    // -1 without a reached file or for a missing picture; the copy's or move's failure; for a
    // relink that did not take, its error once the file is back (a move) and every box is on
    // the original again.
    OSErr MovePictureToFolder(const FSSpec& folder, const picinfo& record);

private:
    OSErr moveOrCopy(const FSSpec& folder, const picinfo& record);

    std::int32_t action_;
    QHash<QString, std::vector<std::int32_t>> rowsByPath_;
    QHash<QString, OSErr> results_;
};

} // namespace carbon::v5
