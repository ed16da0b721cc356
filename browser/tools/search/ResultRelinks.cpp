/*
 * Checks each chosen result afresh, hands it to the given relink function and records how it went.
 * A batch sends its entries through RelinkOneResult, so a single relink and a batch refuse for the
 * same reasons. Relinked entries stay in the vector until the loop is over and are erased together
 * at the end, which keeps the row numbers of the selection valid throughout.
 */
#include "browser/tools/search/ResultRelinks.h"

#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/tools/search/SearchTexts.h"

#include <QFileInfo>

#include <algorithm>

bool FoundFileIsRelinkable(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<qint64> FullListIndexOfResult(const SearchResultEntry& entry)
{
    if (!entry.pictureID)
        return std::nullopt;
    const qint64 index = GetIndexInFullPictureListByPictureID(*entry.pictureID);
    return index < 0 ? std::nullopt : std::optional(index);
}

// The file is checked before the picture, so when both are gone the refusal names the file. A
// nonzero code from relink gives failed with an empty refusal.
ResultRelink RelinkOneResult(const SearchResultEntry& entry, const RelinkFoundPicture& relink)
{
    if (!FoundFileIsRelinkable(entry.filePath))
        return { RelinkStatus::failed, FoundFileGoneText(entry.filePath) };
    picinfo record;
    const std::optional<qint64> index = FullListIndexOfResult(entry);
    if (!index || !GetPictureRowDataFromFullList(*index, &record))
        return { RelinkStatus::failed, PictureGoneText(entry.originalFilePath) };
    const qint64 displayRow = GetIndexInDisplayPictureListByPictureID(record.pictureID);
    return { relink(record, displayRow, entry.filePath) == 0 ? RelinkStatus::relinked
                                                             : RelinkStatus::failed,
        {} };
}

BatchRelinkOutcome RelinkSearchResults(std::vector<SearchResultEntry>& results,
    const std::vector<bool>& selectedRows, bool all, const RelinkFoundPicture& relink,
    RunCancel& cancel,
    const std::function<void(const SearchResultEntry& entry, qint64 number, qint64 total)>&
        announce)
{
    // Rows past the end of selectedRows count as not selected, so a short or empty vector is
    // allowed.
    const auto chosen
        = [&](std::size_t i) { return all || (i < selectedRows.size() && selectedRows[i]); };
    // Counted beforehand so that announce can give the full total with the first entry.
    qint64 total = 0;
    for (std::size_t i = 0; i < results.size(); ++i)
        total += chosen(i) ? 1 : 0;

    BatchRelinkOutcome outcome;
    qint64 number = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Entries not reached keep the status they had; those already relinked are still erased
        // below.
        if (cancel.canceled())
            break;
        if (!chosen(i))
            continue;
        SearchResultEntry& entry = results[i];
        if (announce)
            announce(entry, ++number, total);
        const ResultRelink done = RelinkOneResult(entry, relink);
        entry.relinkStatus = done.status;
        if (!done.refusal.isEmpty())
            outcome.refusals << done.refusal;
    }

    for (const SearchResultEntry& entry : results)
        outcome.failed += entry.relinkStatus == RelinkStatus::failed ? 1 : 0;
    outcome.relinked = std::erase_if(results, [](const SearchResultEntry& entry) {
        return entry.relinkStatus == RelinkStatus::relinked;
    });
    return outcome;
}
