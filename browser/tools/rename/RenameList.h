#pragma once

// The rename list as the picture records give it: the source records (the full list, sorted
// as the main list when the list asks for it), the rows as records carrying their rename
// status and new name, and the files the batch renames with every occurrence of each.

#include "browser/core/picinfo.h"
#include "browser/tools/rename/BatchRename.h"
#include "browser/tools/rename/RenamePreviewChecks.h"

#include <span>
#include <vector>

// "renameSortingType": the document's order, or the main list's.
inline constexpr qint64 kRenameDocumentOrder = 0;
inline constexpr qint64 kRenameSortedAsMainList = 1;

RenamePicture RenamePictureFromRecord(const picinfo& record);

// The full list's records, sorted by the main list's sort attribute and order when
// sortingType is kRenameSortedAsMainList.
std::vector<picinfo> RenameSourceRecords(
    std::span<const picinfo> fullList, qint64 sortingType, qint64 sortAttribute, qint64 sortOrder);

struct RenameListRecords {
    std::vector<picinfo> rows; // each row's source record, with renameStatus and renameNewName
    bool showRuleErrorAlert = false;
};

// Builds the list over the source records (BuildRenamePictureList) and writes each row's
// status as the profile's code.
RenameListRecords BuildRenameListRecords(std::span<const picinfo> source,
    const NewNameSettings& settings, const RenameItemExists& itemExists);

// Whether the row will be renamed.
bool IsRowToRename(const picinfo& row, const RenameProfile& profile);

// The full-list indexes of the records that have the file: hasDiskFile 1 and exactly that
// path.
std::vector<qsizetype> OccurrencesOfFile(std::span<const picinfo> fullList, const QString& path);

// The files the batch renames: the rows to rename, in order, each with the picture ids of
// every full-list record that has its file (also those the main list filters out). One pass
// over each list.
std::vector<RenameFileJob> RenameFileJobs(std::span<const picinfo> renameList,
    std::span<const picinfo> fullList, const RenameProfile& profile);
