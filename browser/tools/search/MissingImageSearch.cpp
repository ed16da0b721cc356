#include "browser/tools/search/MissingImageSearch.h"

#include "browser/core/RunCancel.h"
#include "platform/filemanager/FolderWalker.h"

#include <QByteArrayView>
#include <QFile>

namespace {

// Walks one root (loopMissingImages) until its end, the last entry found or the cancel.
void loopMissingImages(const SearchRoot& root, const SearchRequest& request, SoughtNames& sought,
    SearchOutcome& outcome, RunCancel& cancel, SearchProgress& progress)
{
    filemanager::WalkOptions options;
    options.subfolders = request.subfolders;
    filemanager::FolderWalker walker(root.path, options);
    const bool missingPictures = request.match.mode == SearchMode::missingPictures;
    std::vector<std::size_t> matched;
    qint64 itemsMet = 0;
    while (const filemanager::WalkItem* item = walker.next()) {
        if (++itemsMet % kSearchProgressInterval == 0)
            progress.checkingFile(itemsMet, outcome.totalMatches);
        const QByteArrayView path(item->path.data(), qsizetype(item->path.size()));
        if (item->kind != filemanager::ItemKind::folder && !path.isValidUtf8()) {
            ++outcome.namesNotUTF8;
        } else if (item->kind != filemanager::ItemKind::folder) {
            matched.clear();
            sought.match(item->path, item->name, &matched);
            for (const std::size_t i : matched) {
                const MissingImageEntry& entry = sought.entries()[i];
                progress.foundMatch({ QString::fromUtf8(path), entry.filePath, entry.pictureID,
                    RelinkStatus::notRelinked });
                ++outcome.totalMatches;
            }
            if (missingPictures && !matched.empty() && sought.exhausted())
                break;
        }
        if (cancel.canceled())
            break;
    }
    if (walker.unenterableCount() > 0 && outcome.unsearchedFolders == 0)
        outcome.firstUnsearchedFolder
            = QFile::decodeName(QByteArray::fromStdString(walker.unenterableFolders().front()));
    outcome.unsearchedFolders += qint64(walker.unenterableCount());
}

} // namespace

SearchOutcome RunMissingImageSearch(
    const SearchRequest& request, RunCancel& cancel, SearchProgress& progress)
{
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
