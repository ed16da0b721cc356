#pragma once

// The rename window's lists as plain data: the full list converted (in document order or
// sorted as the main list), the preview rows the engine builds over it with each row's error
// text, the texts of the preview's cells, and the batch over the rows to rename.

#include "browser/tools/rename/BatchRename.h"
#include "browser/tools/rename/RenamePreviewChecks.h"
#include "carbon/v5/RenamePictures.h"

#include <functional>
#include <span>

namespace carbon::v5 {

struct RenamePreview {
    RenameSource source;
    RenamePictureList list;
    std::vector<QString> errors; // per row: the error text of "Error renaming: %@"
};

// The records in their order (the caller sorts them first for the main list's order), every
// new name composed and checked against the files there are.
RenamePreview BuildRenamePreview(std::span<const picinfo> records, const NewNameSettings& settings,
    const RenameItemExists& itemExists);

// Column 0 the page text, 1 the old name, 2 the new name, 3 the status text.
QString RenamePreviewCell(const RenamePreview& preview, qsizetype row, int column);
// Rows that are to be, or were, renamed: OK, renamed successfully, error renaming.
bool IsRenamePreviewRowEnabled(const RenamePreview& preview, qsizetype row);
bool HasRowsToRename(const RenamePreview& preview);

// Every row at OK renamed and its occurrences relinked, each row's status and error set and
// rowDone told after it; then the project saved (also when rows failed). A cancel leaves the
// rows not reached Canceled.
BatchRenameResult RenamePreviewRows(RenamePreview& preview, const RenameDocument& document,
    RenameHost& host, RunCancel& cancel, const std::function<void(qsizetype row)>& rowDone);

} // namespace carbon::v5
