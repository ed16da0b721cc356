/*
 * Turns a walk of a folder tree into resumable batches of matches. The constructor gives the
 * walker a filter that judges kind and name, and nextBatch pulls what passes and copies it out.
 * The running total and the final status outlast each call, so once a search has ended it stays
 * ended.
 */
#include "platform/filemanager/CatalogSearch.h"

namespace filemanager {

// The filter captures this and can run on worker threads ahead of nextBatch, so criteria_ and
// name_ must stay declared before walker_: they are then built before it and destroyed after it.
CatalogSearch::CatalogSearch(
    const QString& root, const CatalogCriteria& criteria, const std::atomic<bool>* cancel)
    : criteria_(criteria)
    , name_(criteria.partialName)
    , walker_(root,
          { .subfolders = true,
              .skipHidden = criteria.skipHidden,
              .skipPackages = criteria.skipPackageContents,
              .stayOnVolume = true,
              .cancel = cancel },
          [this](const WalkItem& item) { return matches(item); })
{
}

bool CatalogSearch::matches(const WalkItem& item) const
{
    const bool folder = item.kind == ItemKind::folder;
    if ((criteria_.items == CatalogItems::filesOnly && folder)
        || (criteria_.items == CatalogItems::foldersOnly && !folder))
        return false;
    return name_.isInName(item.name);
}

CatalogSearchStatus CatalogSearch::nextBatch(std::size_t maxMatches, std::vector<CatalogMatch>* out)
{
    for (std::size_t found = 0; ended_ == CatalogSearchStatus::more && found < maxMatches;) {
        if (criteria_.matchLimit > 0 && matches_ == criteria_.matchLimit) {
            ended_ = CatalogSearchStatus::matchLimitReached;
            break;
        }
        const PickedItem* item = walker_.next();
        if (!item) {
            ended_ = walker_.status() == WalkStatus::cancelled ? CatalogSearchStatus::cancelled
                : walker_.status() == WalkStatus::rootUnreadable
                ? CatalogSearchStatus::rootUnreadable
                : CatalogSearchStatus::endOfCatalog;
            break;
        }
        out->push_back({ item->path, item->kind, item->inode, item->folderInode, item->device });
        ++found;
        ++matches_;
    }
    // With matchLimit 5 and maxMatches 5 the loop fills up before it tests the limit again, so
    // this answers matchLimitReached at once instead of more followed by an empty batch.
    if (ended_ == CatalogSearchStatus::more && criteria_.matchLimit > 0
        && matches_ == criteria_.matchLimit)
        ended_ = CatalogSearchStatus::matchLimitReached;
    return ended_;
}

} // namespace filemanager
