#pragma once

// The version 5 records as the rename engine sees them: each full-list picture converted
// (its file's name and POSIX path by its link status, the statuses that keep it out, its
// page), the source of the rename list in document or main-list order, and the files a batch
// renames with the boxes of every occurrence, found through an index of paths.

#include "browser/tools/rename/BatchRename.h"
#include "browser/tools/rename/RenamePreviewChecks.h"
#include "carbon/v5/PictureRecord.h"

#include <span>
#include <vector>

namespace carbon::v5 {

// The link statuses the conversion gives beside the host's.
inline constexpr qint64 kRenameNoDiskFile = 10;
inline constexpr qint64 kRenameShadowBox = 11;

// OK and Modified: the file reference's path and its last component; Missing: the name text
// and the POSIX form of the host's path (empty when it has none); no disk file: no name and
// the path "-"; other statuses neither. A master page's number is its value less 100.
RenamePicture RenamePictureOf(const picinfo& record, bool shadowBox);

// One converted picture per record, with the box it came from.
struct RenameSource {
    std::vector<RenamePicture> pictures;
    std::vector<boxid32> boxes;
};
RenameSource ConvertRenamePictures(std::span<const picinfo> records);

// The files of the rows at OkToRename, in row order, each with every box of the source whose
// picture has that file (disk file 1, exactly that path).
std::vector<RenameFileJob> RenameJobsOf(
    std::span<const RenameRow> rows, const RenameSource& source, const RenameProfile& profile);

} // namespace carbon::v5
