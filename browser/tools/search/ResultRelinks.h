#pragma once

// Relinking pictures to the files a search found, through the link tool's relink. Before each
// relink the found file must still be a regular file and the result's picture still be in
// the full list, looked up by its picture id; a refused or failed relink keeps its result
// with the failed status.

#include "browser/core/picinfo.h"
#include "browser/tools/search/SearchEntries.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class RunCancel;

// The link tool's relink of a found file (RelinkOneFoundPicture): 0 when the host took it.
using RelinkFoundPicture
    = std::function<qint64(picinfo& record, qint64 displayRow, const QString& newPath)>;

// The file is there and is a regular file (symbolic links followed).
bool FoundFileIsRelinkable(const QString& path);

// The full-list index of the result's picture; none for a typed-name result or a picture no
// longer in the full list.
std::optional<qint64> FullListIndexOfResult(const SearchResultEntry& entry);

struct ResultRelink {
    RelinkStatus status = RelinkStatus::notRelinked;
    QString refusal; // why it was not tried; empty when it was
};

// Relinks the result's picture (its display row by picture id, -1 when it is not displayed)
// to the found file. relinked or failed.
ResultRelink RelinkOneResult(const SearchResultEntry& entry, const RelinkFoundPicture& relink);

struct BatchRelinkOutcome {
    qint64 relinked = 0; // entries relinked and removed
    qint64 failed = 0; // entries left with the failed status, earlier batches' included
    QStringList refusals; // why entries were not tried, in order
};

// The batch (relinkSearchResults:): the entries chosen (all, or the selected rows), in order,
// each announced with its number among them, relinked and given its status, until the cancel
// says stop; then the relinked entries are removed.
BatchRelinkOutcome RelinkSearchResults(std::vector<SearchResultEntry>& results,
    const std::vector<bool>& selectedRows, bool all, const RelinkFoundPicture& relink,
    RunCancel& cancel,
    const std::function<void(const SearchResultEntry& entry, qint64 number, qint64 total)>&
        announce);
