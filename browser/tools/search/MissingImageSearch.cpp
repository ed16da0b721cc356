/*
 * Looks through the request's roots for files with the sought names and reports each match. A
 * parallel walk filters names on its workers, while the calling thread takes the picked items,
 * matches them against the entries and tells the progress. One SoughtNames and one outcome serve
 * all roots, so counts and what is still sought carry over from root to root.
 */
#include "browser/tools/search/MissingImageSearch.h"

#include "browser/core/RunCancel.h"
#include "platform/filemanager/ParallelFolderWalk.h"

#include <QByteArrayView>
#include <QFile>

namespace {

// Walks one root (loopMissingImages) until its end, the last entry found or the cancel. The
// walk's workers test each name and keep only the files the search must look at: those whose
// names it seeks and those it leaves out.
void loopMissingImages(const SearchRoot& root, const SearchRequest& request, SoughtNames& sought,
    SearchOutcome& outcome, RunCancel& cancel, SearchProgress& progress)
{
    filemanager::WalkOptions options;
    options.subfolders = request.subfolders;
    options.cancel = &cancel.state();
    filemanager::ParallelFolderWalk walker(
        root.path, options, [&sought, &cancel](const filemanager::WalkItem& item) {
            // Runs on the walk's workers, so it only tests; counting and reporting stay with the
            // loop below.
            if (cancel.canceled() || item.kind == filemanager::ItemKind::folder)
                return false;
            return sought.mayMatch(item.name)
                || !QByteArrayView(item.path.data(), qsizetype(item.path.size())).isValidUtf8();
        });
    const bool missingPictures = request.match.mode == SearchMode::missingPictures;
    std::vector<std::size_t> matched;
    qint64 itemsMet = 0;
    // The progress of every interval passed on the way to the item.
    const auto metUpTo = [&](qint64 met) {
        // Starts at the first multiple above itemsMet: with an interval of 100, going from 250 to
        // 520 reports 300, 400 and 500.
        for (qint64 at = (itemsMet / kSearchProgressInterval + 1) * kSearchProgressInterval;
             at <= met; at += kSearchProgressInterval)
            progress.checkingFile(at, outcome.totalMatches);
        itemsMet = met;
    };
    bool stopped = false;
    while (const filemanager::PickedItem* item = walker.next()) {
        metUpTo(qint64(item->position));
        const QByteArrayView path(item->path.data(), qsizetype(item->path.size()));
        if (!path.isValidUtf8()) {
            ++outcome.namesNotUTF8;
        } else {
            matched.clear();
            sought.match(item->path, item->name(), &matched);
            // One file can match several entries; each is reported and counted as a match of its
            // own.
            for (const std::size_t i : matched) {
                const MissingImageEntry& entry = sought.entries()[i];
                progress.foundMatch({ QString::fromUtf8(path), entry.filePath, entry.pictureID,
                    RelinkStatus::notRelinked });
                ++outcome.totalMatches;
            }
            // Only the missing-pictures mode ends early, and only on a match that leaves nothing
            // to seek.
            stopped = missingPictures && !matched.empty() && sought.exhausted();
        }
        if (stopped || cancel.canceled()) {
            stopped = true;
            break;
        }
    }
    // Reports the items after the last picked one, which holds only for a walk that reached its
    // end.
    if (!stopped && walker.status() != filemanager::WalkStatus::cancelled)
        metUpTo(qint64(walker.itemsMet()));
    // Tested before the count is added below, so the name kept is the first from any root.
    if (walker.unenterableCount() > 0 && outcome.unsearchedFolders == 0)
        outcome.firstUnsearchedFolder
            = QFile::decodeName(QByteArray::fromStdString(walker.unenterableFolders().front()));
    outcome.unsearchedFolders += qint64(walker.unenterableCount());
}

} // namespace

SearchOutcome RunMissingImageSearch(
    const SearchRequest& request, RunCancel& cancel, SearchProgress& progress)
{
    // Made once, before the loop, so that a later root continues with what earlier ones left.
    SoughtNames sought(request.sought, request.match);
    SearchOutcome outcome;
    for (const SearchRoot& root : request.roots) {
        if (cancel.canceled()) {
            outcome.cancelled = true;
            break;
        }
        progress.searchingRoot(root);
        // A cancel that ends this walk is counted at the next root, if there is one.
        loopMissingImages(root, request, sought, outcome, cancel, progress);
    }
    outcome.stillSought = sought.stillSought();
    return outcome;
}

std::vector<MissingImageEntry> MissingImageEntries(
    std::span<const picinfo> fullList, const PictureStatusProfile& profile)
{
    std::vector<MissingImageEntry> entries;
    for (const picinfo& record : fullList) {
        if (record.status == profile.missing)
            entries.push_back({ record.name, record.posixPath, record.pictureID });
    }
    return entries;
}
