#pragma once

// The folder walk with the root's folders walked on worker threads, each by a walk of its own
// (FolderWalker's met-folder walk), their items handed back in FolderWalker's enumeration
// order: the same items, depths, unenterable folders and order as one FolderWalker of the
// root, so a search that keeps the first match finds the same file.
//
// Only the items a pick function chose are kept and handed over (the workers run it), each
// with its position in the order; the others are only counted. So a search pays the walk
// and its name test on the workers and keeps only its matches.
//
// Each worker holds at most FolderWalker's descriptors; the walk runs on the caller's thread
// alone where descriptors or cores are few, or when the file calls are not the system's (a
// test's faults are injected in order).

#include "platform/filemanager/FolderWalker.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace filemanager {

// An item the walk picked, kept until the walk ends.
struct PickedItem {
    std::string path;
    std::uint32_t nameOffset; // where the last component starts in path
    ItemKind kind;
    int depth;
    std::uint64_t inode;
    std::uint64_t folderInode;
    std::uint64_t device;
    std::uint64_t position; // in the enumeration order: 1 for the first item met

    std::string_view name() const { return std::string_view(path).substr(nameOffset); }
};

// Called on any thread, by several at once: true keeps the item.
using WalkPick = std::function<bool(const WalkItem& item)>;

// The workers a walk uses here: none where cores or descriptors are few or the file calls
// are a test's.
std::size_t defaultWalkThreads();

class ParallelFolderWalk {
public:
    ParallelFolderWalk(const QString& root, const WalkOptions& options, WalkPick pick,
        std::size_t threads = defaultWalkThreads());
    // Stops the workers and waits for them.
    ~ParallelFolderWalk();
    ParallelFolderWalk(const ParallelFolderWalk&) = delete;
    ParallelFolderWalk& operator=(const ParallelFolderWalk&) = delete;

    // The next picked item in enumeration order; nullptr once the walk ended (status()).
    const PickedItem* next();
    WalkStatus status() const { return status_; }

    // Items met up to the last one handed over; at the end, every item met.
    std::uint64_t itemsMet() const { return itemsMet_; }
    // The folders the walk had found unenterable by then, as FolderWalker counts and names
    // them.
    std::uint64_t unenterableCount() const { return unenterableCount_; }
    const std::vector<std::string>& unenterableFolders() const { return unenterable_; }

private:
    struct Unenterable {
        std::uint64_t after; // items met before it was found
        std::string path; // "" past FolderWalker::kNamedUnenterable in its walk
    };
    // A root folder's walk: what it picked and what it found.
    struct Subtree {
        std::size_t rootItem = 0; // among rootItems_
        std::vector<PickedItem> picked; // positions counted inside it
        std::uint64_t items = 0;
        std::vector<Unenterable> unenterable; // after counted inside it
        bool cancelled = false;
        bool done = false;
    };

    void walkSubtree(Subtree& subtree);
    void work();
    // Subtree k, walked (by a worker, or here when there are none).
    Subtree& waitFor(std::size_t k);
    bool cancelRequested() const;
    const PickedItem* handOver(const PickedItem& item, std::uint64_t position);
    // Counts the unenterable folders found before the given number of items met.
    void countUnenterable(std::uint64_t before);

    WalkOptions options_;
    WalkPick pick_;
    const std::atomic<bool>* cancel_; // the caller's
    std::atomic<bool> stop_ { false }; // the workers'
    WalkStatus status_ = WalkStatus::walking;
    int rootFd_ = -1;
    std::uint64_t rootDevice_ = 0;
    std::uint64_t rootInode_ = 0;
    std::vector<PickedItem> rootItems_; // every item of the root, picked or not
    std::vector<bool> rootPicked_;
    std::vector<Unenterable> rootUnenterable_; // after: root items met before it
    std::vector<Subtree> subtrees_; // one per root folder to enter, in order
    std::vector<std::size_t> subtreeOfRootItem_; // subtrees_.size() for none

    std::mutex mutex_;
    std::condition_variable subtreeDone_;
    std::atomic<std::size_t> nextSubtree_ { 0 };
    std::vector<std::thread> workers_;

    // The consumer's place.
    std::size_t rootItem_ = 0;
    std::size_t rootUnenterableMerged_ = 0;
    Subtree* replaying_ = nullptr;
    std::size_t replayed_ = 0;
    std::uint64_t offset_ = 0; // items met before the subtree replayed
    std::uint64_t itemsMet_ = 0;
    std::uint64_t unenterableCount_ = 0;
    std::vector<std::string> unenterable_;
    std::vector<Unenterable> merged_; // in the order found, after counted over the whole walk
    PickedItem current_;
};

} // namespace filemanager
