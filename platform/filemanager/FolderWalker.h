#pragma once

// The walk of a folder tree under the searches.
//
// Enumeration order: depth first; the items of each folder sorted by the bytes of their
// names (the order of strcmp); a folder is met before its contents, and its contents right
// after it, before its next sibling. The root itself is not met. A search that keeps the
// first match therefore finds the same file on every run and on every file system.
//
// Cost per folder: one openat (relative to its parent), one statx and its getdents64 calls;
// nothing per item when the directory entry tells its type (a statx only for DT_UNKNOWN).
// Memory: the listings of the folders on the current path, their buffers reused.
//
// Descriptors: at most kMaxOpenLevels of the folders on the current path stay open, the
// deepest ones, whatever the depth; a folder whose descriptor was closed and that is needed
// again (to enter its next subfolder) is reopened from the deepest folder still open below
// it by "..", and checked to be the same folder (device and inode). A walk that may not open
// another descriptor closes one of its own and tries again.
//
// A symbolic link is met as a link and never followed; a folder that cannot be opened or
// read (no permission, removed meanwhile, replaced by a link, a loop through a bind mount)
// is met but not entered; the walk goes on. Those that exist and could not be entered or read
// through (no permission, no descriptor, an I/O error, moved while the walk was below them)
// are counted, the first of them named. Every call goes through fileCalls().

#include "platform/filemanager/FileCalls.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace filemanager {

enum class ItemKind : std::uint8_t { file, folder, symbolicLink, other };

struct WalkItem {
    std::string_view path; // the root's path, "/" and the path below it; valid until next()
    std::string_view name; // the last component of path
    ItemKind kind;
    int depth; // 1 for the root's own items
    std::uint64_t inode;
    std::uint64_t folderInode; // of the folder that holds the item
    std::uint64_t device; // of the folder that holds the item
};

struct WalkOptions {
    bool subfolders = true; // false: only the root's own items are met
    bool skipHidden = true; // hidden items are neither met nor entered
    bool skipPackages = true; // packages are met, not entered
    bool stayOnVolume = true; // folders of other mounts are met, not entered
    const std::atomic<bool>* cancel = nullptr; // set from any thread to end the walk
};

enum class WalkStatus { walking, finished, cancelled, rootUnreadable };

// The folder a walk met and would enter next: where a walk of its contents alone starts.
struct MetFolder {
    int parentFd; // the open folder that holds it
    std::string_view name;
    std::string path; // as the walk that met it names it
    int depth; // the depth the walk met it at
    std::uint64_t rootDevice; // of that walk's root
    std::uint64_t parentDevice; // with parentInode: the folder that holds it, so a loop
    std::uint64_t parentInode; // back to it is not entered
};

class FolderWalker {
public:
    FolderWalker(const QString& root, const WalkOptions& options);
    // The walk of a met folder's contents: exactly the items, depths, unenterable folders and
    // order that the walk which met it would have met inside it, from entering it (its
    // package, mount, loop and readability checks) on; no items when it is not entered.
    FolderWalker(const MetFolder& folder, const WalkOptions& options);
    ~FolderWalker();
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    static constexpr std::size_t kMaxOpenLevels = 16;
    static constexpr std::size_t kNamedUnenterable = 8;

    // The next item in enumeration order; nullptr once the walk ended (see status()).
    const WalkItem* next();
    WalkStatus status() const { return status_; }

    // The folders met that could not be entered or read to their end, so far: how many, and
    // the paths of the first kNamedUnenterable.
    std::uint64_t unenterableCount() const { return unenterableCount_; }
    const std::vector<std::string>& unenterableFolders() const { return unenterable_; }
    // For each of them in order, the number of items met before it was found unenterable.
    const std::vector<std::uint64_t>& unenterableAfter() const { return unenterableAfter_; }
    // The root's device and identity, once it was read.
    std::uint64_t rootDevice() const { return rootDevice_; }
    std::uint64_t rootInode() const { return rootInode_; }

private:
    struct Entry {
        std::uint32_t nameOffset; // into Level::names, NUL-terminated there
        std::uint16_t nameLength;
        std::uint8_t type; // DT_*
        std::uint64_t inode;
    };
    struct Level {
        int fd = -1; // -1 while closed to keep the walk's descriptors few
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::size_t pathLength = 0;
        std::string names;
        std::vector<Entry> entries;
        std::size_t next = 0;
    };

    bool cancelRequested() const;
    void end(WalkStatus status);
    void enterLastFolder();
    bool pushLevel(int fd, std::size_t pathLength, bool isRoot);
    bool readLevel(Level& level);
    void dropHiddenListed(Level& level);
    void popLevel();
    // An openat that, when the process is out of descriptors, gives back one of the walk's
    // and tries again.
    int openFolder(int dirFd, const char* name, int flags);
    bool closeShallowestLevel(std::size_t keepFrom);
    // The level's descriptor, reopened when it was closed; -1 when the folder is gone or
    // another one.
    int levelFd(std::size_t index);
    void noteUnenterable(const std::string& path, int error);

    FileCalls& calls_;
    WalkOptions options_;
    WalkStatus status_ = WalkStatus::walking;
    std::deque<Level> levels_; // levels_[0, depth_) are walked; deeper ones keep their buffers
    std::size_t depth_ = 0;
    std::size_t openLevels_ = 0;
    std::size_t shallowestOpen_ = 0; // every level above it is closed
    // A descriptor of a folder the walk has left whose parent was closed: where a closed
    // level is reopened from.
    int anchorFd_ = -1;
    std::size_t anchorLevel_ = 0;
    std::uint64_t unenterableCount_ = 0;
    std::vector<std::string> unenterable_;
    std::vector<std::uint64_t> unenterableAfter_;
    std::uint64_t itemsMet_ = 0;
    std::uint64_t rootDevice_ = 0;
    std::uint64_t rootInode_ = 0;
    int depthOffset_ = 0; // a met folder's depth
    std::uint64_t outerDevice_ = 0; // the met folder's parent, checked for loops
    std::uint64_t outerInode_ = 0;
    std::string path_;
    bool enterPending_ = false;
    WalkItem item_ {};
    std::unique_ptr<std::uint64_t[]> buffer_; // getdents64 records, 8-byte aligned
};

} // namespace filemanager
