/*
 * Turns picture records into the rows of the rename list, and those rows into file jobs. A caller
 * takes the source records first, in document order or sorted, and hands them to the list builder,
 * which has BuildRenamePictureList judge slim copies and then writes status and new name into full
 * copies of the records. The jobs come last, read back from those stored status codes, so the same
 * profile has to be used for both steps.
 */
#include "browser/tools/rename/RenameList.h"

#include "browser/core/Sorting.h"

#include <QHash>

RenamePicture RenamePictureFromRecord(const picinfo& record)
{
    return { record.name, record.posixPath, record.status, record.hasDiskFile, record.pageNumber,
        record.pageText, record.onMasterPage, record.selected };
}

std::vector<picinfo> RenameSourceRecords(
    std::span<const picinfo> fullList, qint64 sortingType, qint64 sortAttribute, qint64 sortOrder)
{
    std::vector<picinfo> source(fullList.begin(), fullList.end());
    // Any other sorting type leaves the order of the full list as it came.
    if (sortingType == kRenameSortedAsMainList)
        SortPictureRecords(source, sortAttribute, sortOrder);
    return source;
}

RenameListRecords BuildRenameListRecords(std::span<const picinfo> source,
    const NewNameSettings& settings, const RenameItemExists& itemExists)
{
    std::vector<RenamePicture> pictures;
    pictures.reserve(source.size());
    for (const picinfo& record : source)
        pictures.push_back(RenamePictureFromRecord(record));
    // The pictures stand in the order of source, so a row's picture index also finds its record
    // there.
    RenamePictureList list = BuildRenamePictureList(pictures, settings, itemExists);

    RenameListRecords records;
    records.showRuleErrorAlert = list.showRuleErrorAlert;
    records.rows.reserve(list.rows.size());
    for (RenameRow& row : list.rows) {
        picinfo record = source[std::size_t(row.picture)];
        PictureDetails& details = record.details.edit();
        details.renameStatus = settings.profile->statusCode(row.status);
        details.renameNewName = std::move(row.newName);
        // A copied record may still carry an error from an earlier rename, which the status cell
        // would be given.
        details.renameError.clear();
        records.rows.push_back(std::move(record));
    }
    return records;
}

bool IsRowToRename(const picinfo& row, const RenameProfile& profile)
{
    return profile.statusForCode(row.details->renameStatus) == RenameStatus::OkToRename;
}

std::vector<qsizetype> OccurrencesOfFile(std::span<const picinfo> fullList, const QString& path)
{
    std::vector<qsizetype> found;
    for (qsizetype i = 0; i < qsizetype(fullList.size()); ++i) {
        const picinfo& record = fullList[std::size_t(i)];
        if (record.hasDiskFile == 1 && record.posixPath == path)
            found.push_back(i);
    }
    return found;
}

std::vector<RenameFileJob> RenameFileJobs(std::span<const picinfo> renameList,
    std::span<const picinfo> fullList, const RenameProfile& profile)
{
    std::vector<RenameFileJob> jobs;
    // Holds positions in jobs rather than pointers, because jobs may move its elements as it
    // grows.
    QHash<QString, std::size_t> jobOfPath;
    for (qsizetype row = 0; row < qsizetype(renameList.size()); ++row) {
        const picinfo& record = renameList[std::size_t(row)];
        if (!IsRowToRename(record, profile))
            continue;
        // Taken before the push, the size is the new job's own index: if rows 0 and 2 are to be
        // renamed, they become jobs 0 and 1.
        jobOfPath.insert(record.posixPath, jobs.size());
        jobs.push_back({ row, record.posixPath, record.details->renameNewName, {} });
    }
    // Ids are gathered from the full list, so a file used by three records gives its job three
    // ids, in full-list order.
    for (const picinfo& record : fullList) {
        if (record.hasDiskFile != 1)
            continue;
        const auto job = jobOfPath.constFind(record.posixPath);
        if (job != jobOfPath.cend())
            jobs[*job].pictureIDs.push_back(record.pictureID);
    }
    return jobs;
}
