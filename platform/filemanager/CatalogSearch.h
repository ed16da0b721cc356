#pragma once

// A catalog search of a volume (or of a folder's subtree): the items whose names hold a
// text, handed out in batches of at most N, resumed where the last batch stopped, up to a
// total number of matches. Built on the folder walk, so the matches come in its
// enumeration order (FolderWalker.h); it never enters other mounts. The root's folders are
// searched on worker threads (ParallelFolderWalk.h), ahead of the batches asked for.

#include "platform/filemanager/ParallelFolderWalk.h"
#include "platform/filemanager/SearchNames.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace filemanager {

enum class CatalogItems { all, filesOnly, foldersOnly }; // files: anything but a folder

struct CatalogCriteria {
    QString partialName; // the name must hold it, letter case and accents ignored; "" any
    CatalogItems items = CatalogItems::filesOnly;
    bool skipHidden = true; // hidden items and everything in hidden folders
    bool skipPackageContents = true;
    std::size_t matchLimit = 0; // the total over all batches; 0 for none
};

struct CatalogMatch {
    std::string path;
    ItemKind kind;
    std::uint64_t inode;
    std::uint64_t folderInode;
    std::uint64_t device;
};

enum class CatalogSearchStatus {
    more, // the batch is full; the next call goes on
    endOfCatalog, // every item was examined
    matchLimitReached,
    cancelled,
    rootUnreadable,
};

class CatalogSearch {
public:
    // cancel: set from any thread; the running batch ends at the next item.
    CatalogSearch(const QString& root, const CatalogCriteria& criteria,
        const std::atomic<bool>* cancel = nullptr);

    // Appends the next matches, at most maxMatches, to out. Once it answered anything but
    // more, later calls add nothing and answer the same.
    CatalogSearchStatus nextBatch(std::size_t maxMatches, std::vector<CatalogMatch>* out);

    std::size_t matchesSoFar() const { return matches_; }

private:
    bool matches(const WalkItem& item) const;

    CatalogCriteria criteria_;
    FoldedName name_;
    ParallelFolderWalk walker_;
    std::size_t matches_ = 0;
    CatalogSearchStatus ended_ = CatalogSearchStatus::more;
};

} // namespace filemanager
