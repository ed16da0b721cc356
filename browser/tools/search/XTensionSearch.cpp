/*
 * Searches volumes through one catalog batch each, or hands the request to the folder search when
 * its scope is a folder. Each volume's references are turned into file paths, which are then
 * reported to progress and added to the outcome's total.
 */
#include "browser/tools/search/XTensionSearch.h"

#include "browser/tools/search/XTFolderSearch.h"

#include <algorithm>

namespace xtension {

OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<QString>* paths)
{
    std::vector<FSRef> refs;
    if (const OSStatus status = CatalogSearchBatch(volume, text, maxMatches, stop, &refs);
        status != noErr)
        return status;
    qint64 matches = 0;
    for (const FSRef& ref : refs) {
        const std::optional<QString> path = SearchPathOfReference(ref);
        // References without a path and items that are not files do not count towards the limit,
        // but no further batch replaces them: five references with two folders among them give
        // three paths.
        if (!path || !IsFileAtPath(*path))
            continue;
        paths->push_back(*path);
        if (++matches == maxMatches)
            break;
    }
    return noErr;
}

XTSearchOutcome RunXTensionSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress)
{
    XTSearchOutcome outcome;
    const XTSearchRun run { cancel, searchDone, progress };
    if (SearchFolderScope(request, run, false, outcome))
        return outcome;
    if (request.text.size() > kMaximumCatalogSearchNameLength) {
        outcome.refused = XTSearchOutcome::Refusal::textTooLong;
        return outcome;
    }
    SearchEachVolume(request, run, outcome, [&](const XTSearchVolume& volume, qint64 limit) {
        std::vector<QString> paths;
        // A volume whose catalog search fails adds no matches, and the callback returns true all
        // the same.
        if (SearchOSXVolumeCatalog(
                FSVolumeRefNum(volume.vRefNum), request.text, limit, &searchDone, &paths)
            == noErr) {
            for (const QString& path : paths)
                progress.foundMatch(
                    { {}, volume.vRefNum, volume.path, path, FileKindOfPath(path) });
            outcome.totalMatches += qint64(paths.size());
        }
        return true;
    });
    return outcome;
}

} // namespace xtension
