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
    using Refusal = XTSearchOutcome::Refusal;
    XTSearchOutcome outcome;
    const XTSearchRun run { cancel, searchDone, progress };
    if (SearchFolderScope(request, run, false, outcome))
        return outcome;
    const qint64 maxMatches = std::max<qint64>(request.maxMatches, 1);
    const auto room = [&outcome] { return qint64(kFindInfoEntries) - outcome.totalMatches; };

    if (request.text.size() > kMaximumCatalogSearchNameLength) {
        outcome.refused = Refusal::textTooLong;
        return outcome;
    }
    for (const XTSearchVolume& entry : request.volumes) {
        if (run.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        const std::optional<XTSearchVolume> volume = MountedNow(entry);
        if (!volume) {
            NoteUnmountedVolume(outcome, entry);
            continue;
        }
        std::vector<QString> paths;
        if (SearchOSXVolumeCatalog(
                FSVolumeRefNum(volume->vRefNum), request.text, maxMatches, &searchDone, &paths)
            != noErr)
            continue;
        for (const QString& path : paths) {
            if (room() == 0)
                return outcome;
            progress.foundMatch({ {}, volume->vRefNum, volume->path, path, FileKindOfPath(path) });
            ++outcome.totalMatches;
        }
    }
    return outcome;
}

} // namespace xtension
