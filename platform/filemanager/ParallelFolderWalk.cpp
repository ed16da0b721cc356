/*
 * Lists the root on the calling thread, gives each of its folders a subtree record, and merges the
 * results into one sequence. Workers claim subtrees through nextSubtree_ and fill them without a
 * lock; the done flag, set under mutex_, passes a finished subtree to the consumer. next() runs
 * through the root's items in order and replays a folder's subtree right after the folder itself,
 * turning positions counted inside the subtree into positions of the whole walk. Without workers,
 * next() walks each subtree itself when it reaches it.
 */
#include "platform/filemanager/ParallelFolderWalk.h"

#include <QFile>

#include <algorithm>
#include <sys/resource.h>

namespace filemanager {

namespace {

constexpr std::size_t kMaxWalkThreads = 8;
// Descriptors left to the rest of the process beside the workers' own.
constexpr rlim_t kDescriptorsKept = 256;

// Copies the path so the item outlives the walker's step. The name must be the tail of the path:
// for "a/bc.txt" the offset is 8 - 6 = 2.
PickedItem pickedOf(const WalkItem& item, std::uint64_t position)
{
    return { std::string(item.path), std::uint32_t(item.path.size() - item.name.size()), item.kind,
        item.depth, item.inode, item.folderInode, item.device, position };
}

} // namespace

std::size_t defaultWalkThreads()
{
    // This is 0 when the number of cores is unknown; the test below then returns before cores - 1
    // could wrap around.
    const std::size_t cores = std::thread::hardware_concurrency();
    rlimit limit {};
    if (cores < 2 || !systemFileCallsInUse() || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    const rlim_t perWorker = FolderWalker::kMaxOpenLevels + 2;
    // Demands room for at least two workers beyond the reserve, which also keeps the subtraction
    // below from going under zero.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kDescriptorsKept + 2 * perWorker)
        return 0;
    const std::size_t byDescriptors = limit.rlim_cur == RLIM_INFINITY
        ? kMaxWalkThreads
        : std::size_t((limit.rlim_cur - kDescriptorsKept) / perWorker);
    // One core is left for the consumer: with 4 cores and plenty of descriptors this gives 3.
    return std::min({ cores - 1, kMaxWalkThreads, byDescriptors });
}

ParallelFolderWalk::ParallelFolderWalk(
    const QString& root, const WalkOptions& options, WalkPick pick, std::size_t threads)
    : options_(options)
    , pick_(std::move(pick))
    , cancel_(options.cancel)
{
    // The root's own items first: every subtree's place in the order follows from them.
    WalkOptions rootLevel = options_;
    rootLevel.subfolders = false;
    FolderWalker top(root, rootLevel);
    while (const WalkItem* item = top.next()) {
        // Items that were not picked are kept as well, since each takes a position and may be a
        // folder to enter. Position 0 is a placeholder that handOver replaces.
        rootItems_.push_back(pickedOf(*item, 0));
        rootPicked_.push_back(pick_(*item));
    }
    if (top.status() != WalkStatus::finished) {
        status_ = top.status();
        return;
    }
    for (std::size_t i = 0; i < top.unenterableAfter().size(); ++i)
        rootUnenterable_.push_back({ top.unenterableAfter()[i],
            i < top.unenterableFolders().size() ? top.unenterableFolders()[i] : std::string() });
    rootDevice_ = top.rootDevice();
    rootInode_ = top.rootInode();
    // The largest value marks an item without a subtree; next() recognises it by its not being
    // below subtrees_.size().
    subtreeOfRootItem_.assign(rootItems_.size(), std::size_t(-1));
    if (options_.subfolders) {
        for (std::size_t i = 0; i < rootItems_.size(); ++i) {
            if (rootItems_[i].kind != ItemKind::folder)
                continue;
            subtreeOfRootItem_[i] = subtrees_.size();
            subtrees_.emplace_back().rootItem = i;
        }
    }
    if (subtrees_.empty())
        return;
    // The root's subfolders are opened from the folder the root's walk read.
    std::string rootPath = QFile::encodeName(root).toStdString();
    rootFd_ = fileCalls().openAt(
        AT_FDCWD, rootPath.empty() ? "/" : rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    struct statx info { };
    // The path may lead to another folder by now, so the inode of the opened descriptor is
    // compared with the one the listing saw.
    if (rootFd_ >= 0
        && (fileCalls().statxAt(rootFd_, "", AT_EMPTY_PATH, STATX_INO, &info) != 0
            || info.stx_ino != rootInode_)) {
        fileCalls().close(rootFd_);
        rootFd_ = -1;
    }
    if (rootFd_ < 0) {
        // Gone or replaced since it was read: its folders cannot be entered.
        subtrees_.clear();
        subtreeOfRootItem_.assign(rootItems_.size(), std::size_t(-1));
        return;
    }
    // With a single subtree the consumer would only wait for the worker, so none is started.
    const std::size_t workers = std::min(threads, subtrees_.size() > 1 ? subtrees_.size() : 0);
    // From here the subtree walkers watch stop_, which the destructor can set without touching the
    // caller's flag. This must come before the threads start, as they read options_. subtrees_
    // must not grow afterwards either, because workers hold references into it.
    options_.cancel = &stop_;
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

ParallelFolderWalk::~ParallelFolderWalk()
{
    stop_.store(true, std::memory_order_relaxed);
    // Makes further claims fall past the end, so a worker leaves after its current subtree. The
    // descriptor is closed only after the joins, since running walks start from it.
    nextSubtree_.store(subtrees_.size());
    for (std::thread& worker : workers_)
        worker.join();
    if (rootFd_ >= 0)
        fileCalls().close(rootFd_);
}

bool ParallelFolderWalk::cancelRequested() const
{
    return cancel_ && cancel_->load(std::memory_order_relaxed);
}

void ParallelFolderWalk::work()
{
    // fetch_add gives each subtree to one worker, in enumeration order, so those the consumer
    // needs first are begun first.
    for (std::size_t k; (k = nextSubtree_.fetch_add(1)) < subtrees_.size();) {
        walkSubtree(subtrees_[k]);
        {
            // Setting the flag under the mutex keeps the consumer from missing the wake-up between
            // its test and its sleep, and makes the results written before it visible.
            const std::lock_guard lock(mutex_);
            subtrees_[k].done = true;
        }
        subtreeDone_.notify_all();
    }
}

void ParallelFolderWalk::walkSubtree(Subtree& subtree)
{
    const PickedItem& folder = rootItems_[subtree.rootItem];
    FolderWalker walker(MetFolder { rootFd_, folder.name(), folder.path, folder.depth, rootDevice_,
                            rootDevice_, rootInode_ },
        options_);
    while (const WalkItem* item = walker.next()) {
        // Counted before the pick, so the first item has position 1 and unpicked items leave gaps
        // in the positions.
        ++subtree.items;
        // Passes the caller's cancellation on to every subtree walker through stop_.
        if (cancelRequested())
            stop_.store(true, std::memory_order_relaxed);
        if (pick_(*item))
            subtree.picked.push_back(pickedOf(*item, subtree.items));
    }
    subtree.cancelled = walker.status() == WalkStatus::cancelled;
    const std::vector<std::string>& named = walker.unenterableFolders();
    for (std::size_t i = 0; i < walker.unenterableAfter().size(); ++i)
        subtree.unenterable.push_back(
            { walker.unenterableAfter()[i], i < named.size() ? named[i] : std::string() });
}

ParallelFolderWalk::Subtree& ParallelFolderWalk::waitFor(std::size_t k)
{
    Subtree& subtree = subtrees_[k];
    if (workers_.empty()) {
        walkSubtree(subtree);
        return subtree;
    }
    std::unique_lock lock(mutex_);
    // Once done is set no worker writes to the subtree again, so the reference can be used after
    // the lock is released.
    subtreeDone_.wait(lock, [&subtree] { return subtree.done; });
    return subtree;
}

void ParallelFolderWalk::countUnenterable(std::uint64_t before)
{
    // unenterableCount_ is also the index of the first uncounted entry, which works because
    // merged_ is in ascending order. For the item at position 5 an entry with after 4 is counted,
    // one with after 5 is not yet.
    for (std::size_t i = std::size_t(unenterableCount_); i < merged_.size(); ++i) {
        if (merged_[i].after >= before)
            break;
        ++unenterableCount_;
        if (unenterable_.size() < FolderWalker::kNamedUnenterable && !merged_[i].path.empty())
            unenterable_.push_back(merged_[i].path);
    }
}

const PickedItem* ParallelFolderWalk::handOver(const PickedItem& item, std::uint64_t position)
{
    // The returned pointer refers to this one copy, which the next item handed over overwrites.
    current_ = item;
    current_.position = position;
    itemsMet_ = position;
    countUnenterable(position);
    return &current_;
}

const PickedItem* ParallelFolderWalk::next()
{
    while (status_ == WalkStatus::walking) {
        if (cancelRequested()) {
            status_ = WalkStatus::cancelled;
            break;
        }
        if (replaying_) {
            if (replayed_ < replaying_->picked.size()) {
                const PickedItem& item = replaying_->picked[replayed_++];
                return handOver(item, offset_ + item.position);
            }
            if (replaying_->cancelled) {
                status_ = WalkStatus::cancelled;
                break;
            }
            // If the first root item is a folder holding 3 items, it has position 1, its contents
            // 2 to 4, and offset_ becomes 1 + 3 = 4, so the next root item gets 5.
            offset_ += replaying_->items;
            replaying_ = nullptr;
            continue;
        }
        // The root's own unenterable folders were found on the way to its next item.
        for (; rootUnenterableMerged_ < rootUnenterable_.size()
             && rootUnenterable_[rootUnenterableMerged_].after <= rootItem_;
             ++rootUnenterableMerged_)
            merged_.push_back({ offset_, rootUnenterable_[rootUnenterableMerged_].path });
        if (rootItem_ == rootItems_.size()) {
            status_ = WalkStatus::finished;
            break;
        }
        const std::size_t i = rootItem_++;
        const std::uint64_t position = ++offset_;
        if (subtreeOfRootItem_[i] < subtrees_.size()) {
            // May block until a worker finishes the subtree, even before the folder itself is
            // handed over.
            replaying_ = &waitFor(subtreeOfRootItem_[i]);
            replayed_ = 0;
            for (const Unenterable& found : replaying_->unenterable)
                merged_.push_back({ offset_ + found.after, found.path });
        }
        if (rootPicked_[i])
            return handOver(rootItems_[i], position);
    }
    itemsMet_ = offset_;
    // The largest value lets every entry merged so far be counted, including those found after the
    // last item.
    countUnenterable(std::uint64_t(-1));
    return nullptr;
}

} // namespace filemanager
