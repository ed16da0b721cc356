#pragma once

// The missing-picture search over its scope: each root walked in turn, every item met
// counted, every file compared with what is sought (SearchMatching.h), every match reported.
// It works only on its request, a snapshot the main thread takes at the start, and tells what
// happens through SearchProgress, so it can run on any thread.
//
// The walk skips hidden items and the contents of packages, enters no other mount, follows
// no symbolic link and passes over what it cannot read (FolderWalker.h), counting the folders
// it could not search; items are met in the walker's enumeration order, so the first file met
// of a name is found on every run. The root's folders are walked on worker threads, which
// test the names; their files are handed back in that order (ParallelFolderWalk.h). A file whose
// path is not UTF-8 is left out and counted: a layout document holds its links as text, so no
// picture can be linked to it.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/tools/search/SearchEntries.h"
#include "browser/tools/search/SearchMatching.h"

#include <QString>

#include <span>
#include <vector>

class RunCancel;

struct SearchRoot {
    QString path;
    QString displayName;

    bool operator==(const SearchRoot&) const = default;
};

struct SearchRequest {
    MatchOptions match;
    bool subfolders = true; // false: only each root's own items are met
    std::vector<MissingImageEntry> sought;
    std::vector<SearchRoot> roots; // walked in this order
};

// The progress text shows every this many items met in a root.
inline constexpr qint64 kSearchProgressInterval = 100;

// What the search tells as it goes, in order, on its own thread.
class SearchProgress {
public:
    virtual void searchingRoot(const SearchRoot& root) = 0;
    // Every kSearchProgressInterval items met in the root (folders count), with the number of
    // matches so far.
    virtual void checkingFile(qint64 itemsMet, qint64 matchesSoFar) = 0;
    virtual void foundMatch(const SearchResultEntry& result) = 0;

protected:
    ~SearchProgress() = default;
};

struct SearchOutcome {
    qint64 totalMatches = 0;
    // Stopped before a root; a stop during the walk of the last root does not count.
    bool cancelled = false;
    std::vector<MissingImageEntry> stillSought; // in order
    // The folders that could not be searched, and the first of them.
    qint64 unsearchedFolders = 0;
    QString firstUnsearchedFolder;
    qint64 namesNotUTF8 = 0; // files left out
};

// Walks the roots in order. The cancel is read after each item and before each root.
SearchOutcome RunMissingImageSearch(
    const SearchRequest& request, RunCancel& cancel, SearchProgress& progress);

// What a search for the missing pictures seeks: one entry per full-list record with the
// missing status, in full-list order.
std::vector<MissingImageEntry> MissingImageEntries(
    std::span<const picinfo> fullList, const PictureStatusProfile& profile);
