/*
 * Walks a folder tree depth first, handing out one item per call of next() from a stack of levels,
 * each holding its folder's sorted listing. A folder is handed out first and entered on the
 * following call, so its items come before its remaining siblings. To bound the open descriptors,
 * shallow levels give theirs up and regain them by climbing ".." from a deeper folder kept as the
 * anchor. next() gives items only while status_ is walking; end() closes what is open and sets the
 * final status.
 */
#include "platform/filemanager/FolderWalker.h"

#include "platform/filemanager/HiddenAndPackages.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/sysmacros.h>

namespace filemanager {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

ItemKind kindOfType(unsigned type)
{
    switch (type) {
    case DT_REG:
        return ItemKind::file;
    case DT_DIR:
        return ItemKind::folder;
    case DT_LNK:
        return ItemKind::symbolicLink;
    default:
        return ItemKind::other;
    }
}

unsigned typeOfMode(mode_t mode)
{
    // Types other than file, folder and link become DT_FIFO, which kindOfType turns into
    // ItemKind::other.
    return S_ISREG(mode) ? DT_REG : S_ISDIR(mode) ? DT_DIR : S_ISLNK(mode) ? DT_LNK : DT_FIFO;
}

bool isDotOrDotDot(const char* name)
{
    // Tests whole names only: ".hidden" and "..." do not match.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool mayBeFolder(unsigned type)
{
    return type == DT_DIR || type == DT_UNKNOWN;
}

} // namespace

FolderWalker::FolderWalker(const QString& root, const WalkOptions& options)
    : calls_(fileCalls())
    , options_(options)
    , buffer_(std::make_unique<std::uint64_t[]>(kBufferBytes / sizeof(std::uint64_t)))
{
    path_ = QFile::encodeName(root).toStdString();
    while (!path_.empty() && path_.back() == '/')
        path_.pop_back(); // "/" becomes "", so its items are "/name"
    // A NUL would end the C string early and open a different folder, so such a path counts as
    // unreadable.
    const int fd = path_.find('\0') != std::string::npos
        ? -1
        : openFolder(AT_FDCWD, path_.empty() ? "/" : path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || !pushLevel(fd, path_.size(), true))
        status_ = cancelRequested() ? WalkStatus::cancelled : WalkStatus::rootUnreadable;
}

FolderWalker::FolderWalker(const MetFolder& folder, const WalkOptions& options)
    : calls_(fileCalls())
    , options_(options)
    , buffer_(std::make_unique<std::uint64_t[]>(kBufferBytes / sizeof(std::uint64_t)))
{
    // As enterLastFolder, with the met folder's parent as the one level above.
    path_ = folder.path;
    // Item depths continue those of the walk that met the folder: for a folder at depth 3, its
    // direct items have depth_ 1 and report 4.
    depthOffset_ = folder.depth;
    rootDevice_ = folder.rootDevice;
    // The parent is not on this walk's stack, so its device and inode are kept apart for
    // pushLevel's check against entering a folder again from below itself.
    outerDevice_ = folder.parentDevice;
    outerInode_ = folder.parentInode;
    // Set first, so that the early returns leave a walk that simply gives no items.
    status_ = WalkStatus::finished;
    if (!options_.subfolders || (options_.skipPackages && hasPackageExtension(folder.name)))
        return;
    const std::string name(folder.name);
    const int fd = openFolder(folder.parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        noteUnenterable(path_, errno);
        return;
    }
    status_ = WalkStatus::walking;
    if (!pushLevel(fd, path_.size(), false))
        status_ = cancelRequested() ? WalkStatus::cancelled : WalkStatus::finished;
}

FolderWalker::~FolderWalker()
{
    end(status_);
}

bool FolderWalker::cancelRequested() const
{
    return options_.cancel && options_.cancel->load(std::memory_order_relaxed);
}

void FolderWalker::end(WalkStatus status)
{
    // Closed descriptors are set to -1 and depth_ falls to 0, so the destructor's call after a
    // finished walk closes nothing twice.
    for (; depth_ > 0; --depth_) {
        if (levels_[depth_ - 1].fd >= 0)
            calls_.close(levels_[depth_ - 1].fd);
        levels_[depth_ - 1].fd = -1;
    }
    if (anchorFd_ >= 0)
        calls_.close(anchorFd_);
    anchorFd_ = -1;
    openLevels_ = 0;
    status_ = status;
}

// The returned item is overwritten by the following call, and its name looks into path_, so a
// caller that keeps either must copy it.
const WalkItem* FolderWalker::next()
{
    if (status_ != WalkStatus::walking)
        return nullptr;
    if (cancelRequested()) {
        end(WalkStatus::cancelled);
        return nullptr;
    }
    if (enterPending_) {
        enterPending_ = false;
        enterLastFolder();
        if (status_ != WalkStatus::walking)
            return nullptr;
    }
    while (depth_ > 0) {
        Level& level = levels_[depth_ - 1];
        if (level.next == level.entries.size()) {
            popLevel();
            continue;
        }
        // next moves past the entry at once; enterLastFolder relies on this and finds the folder
        // met last at next - 1.
        const Entry& entry = level.entries[level.next++];
        const char* name = level.names.data() + entry.nameOffset;
        unsigned type = entry.type;
        // Some file systems give no type in the listing, so the item is asked for it, without
        // following links.
        if (type == DT_UNKNOWN) {
            const int fd = levelFd(depth_ - 1);
            if (fd < 0) {
                level.next = level.entries.size(); // not the folder listed any more
                continue;
            }
            struct statx info { };
            if (calls_.statxAt(fd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0)
                continue; // removed since the folder was read
            type = typeOfMode(info.stx_mode);
        }
        // Cuts the path back to this level's folder before adding the name: coming from "/a/b/x"
        // to the level of "/a", length 2, the name "c" gives "/a/c".
        path_.resize(level.pathLength);
        path_ += '/';
        path_.append(name, entry.nameLength);
        item_ = { path_, std::string_view(path_).substr(path_.size() - entry.nameLength),
            kindOfType(type), int(depth_) + depthOffset_, entry.inode, level.inode, level.device };
        ++itemsMet_;
        // A symbolic link to a folder has the kind symbolicLink, so it is handed out but not
        // entered.
        enterPending_ = item_.kind == ItemKind::folder && options_.subfolders;
        return &item_;
    }
    end(WalkStatus::finished);
    return nullptr;
}

// Leaves the deepest level. Its descriptor becomes the anchor when its parent's was closed:
// the parent is reopened from it if it is needed again.
void FolderWalker::popLevel()
{
    Level& level = levels_[depth_ - 1];
    if (level.fd >= 0) {
        --openLevels_;
        // While the parent is closed, this descriptor is the way back to it through "..", so it
        // replaces an older anchor instead of being closed.
        if (depth_ >= 2 && levels_[depth_ - 2].fd < 0) {
            if (anchorFd_ >= 0)
                calls_.close(anchorFd_);
            anchorFd_ = level.fd;
            anchorLevel_ = depth_ - 1;
        } else {
            calls_.close(level.fd);
        }
        level.fd = -1;
    }
    --depth_;
    // No level below index shallowestOpen_ is open; lowering it here keeps it within the stack.
    shallowestOpen_ = std::min(shallowestOpen_, depth_);
}

// On EMFILE or ENFILE it closes one level and tries again until the open succeeds or no level can
// be spared. The deepest level is left open, because dirFd may be its descriptor. errno is
// meaningful only when the result is negative.
int FolderWalker::openFolder(int dirFd, const char* name, int flags)
{
    for (;;) {
        const int fd = calls_.openAt(dirFd, name, flags | O_CLOEXEC, 0);
        // Out of descriptors: one of the walk's own is given back, one not in use now.
        if (fd >= 0 || (errno != EMFILE && errno != ENFILE)
            || !closeShallowestLevel(depth_ > 0 ? depth_ - 1 : 0))
            return fd;
    }
}

// Closes the shallowest open level below keepFrom; false when there is none.
bool FolderWalker::closeShallowestLevel(std::size_t keepFrom)
{
    // The loop variable is the member itself, so levels found closed are not searched again by the
    // next call. keepFrom and the levels from it on are left alone.
    for (std::size_t& i = shallowestOpen_; i < keepFrom && i < depth_; ++i) {
        Level& level = levels_[i];
        if (level.fd < 0)
            continue;
        calls_.close(level.fd);
        level.fd = -1;
        --openLevels_;
        return true;
    }
    return false;
}

// Gives the level's descriptor, reopening the folder if it was closed. On failure it notes the
// folder and returns -1, and the callers then give up the rest of that level's entries.
int FolderWalker::levelFd(std::size_t index)
{
    Level& level = levels_[index];
    if (level.fd >= 0)
        return level.fd;
    // Up from the anchor, a few hundred levels a step (a path is at most PATH_MAX long),
    // each step's folder checked against the one the walk listed there.
    constexpr std::size_t kLevelsPerStep = 512;
    int fd = anchorFd_;
    std::size_t at = anchorLevel_;
    int error = 0;
    while (fd >= 0 && at > index) {
        // From anchor level 700 to index 100 it climbs 512 levels to 188, then 88 to 100.
        const std::size_t steps = std::min(at - index, kLevelsPerStep);
        std::string up;
        for (std::size_t i = 0; i < steps; ++i)
            up += i == 0 ? ".." : "/..";
        const int above = openFolder(fd, up.c_str(), O_RDONLY | O_DIRECTORY);
        error = errno;
        // Folders passed on the way are closed here; the anchor itself is closed after the loop,
        // so it is not closed twice.
        if (fd != anchorFd_)
            calls_.close(fd);
        fd = above;
        at -= steps;
        struct statx info { };
        // A folder moved during the walk has another parent, so ".." may lead elsewhere; device
        // and inode must match those noted when the level was read.
        if (fd >= 0
            && (calls_.statxAt(fd, "", AT_EMPTY_PATH, STATX_INO, &info) != 0
                || makedev(info.stx_dev_major, info.stx_dev_minor) != levels_[at].device
                || info.stx_ino != levels_[at].inode)) {
            calls_.close(fd);
            fd = -1;
            error = EXDEV; // moved while the walk was below it
        }
    }
    if (anchorFd_ >= 0 && anchorFd_ != fd)
        calls_.close(anchorFd_);
    anchorFd_ = -1;
    if (fd < 0) {
        // error is still 0 when there was no anchor to climb from, and EBADF stands in for it.
        noteUnenterable(path_.substr(0, level.pathLength), error ? error : EBADF);
        return -1;
    }
    level.fd = fd;
    shallowestOpen_ = std::min(shallowestOpen_, index);
    // Only levels shallower than index may be closed to keep the limit, so the descriptor about to
    // be returned stays open.
    if (++openLevels_ > kMaxOpenLevels)
        closeShallowestLevel(index);
    return fd;
}

void FolderWalker::noteUnenterable(const std::string& path, int error)
{
    // A folder gone, or replaced by something that is no folder, is nothing the walk missed.
    if (error == ENOENT || error == ENOTDIR || error == ELOOP)
        return;
    // The count goes on past the limit on stored paths, and unenterableAfter_ notes how many items
    // had been met at each failure.
    ++unenterableCount_;
    unenterableAfter_.push_back(itemsMet_);
    if (unenterable_.size() < kNamedUnenterable)
        unenterable_.push_back(path.empty() ? std::string("/") : path);
}

// Enters the folder met last: path_ still holds its path.
void FolderWalker::enterLastFolder()
{
    const Level& parent = levels_[depth_ - 1];
    const Entry& entry = parent.entries[parent.next - 1];
    const char* name = parent.names.data() + entry.nameOffset;
    if (options_.skipPackages && hasPackageExtension({ name, entry.nameLength }))
        return;
    const int parentFd = levelFd(depth_ - 1);
    if (parentFd < 0) {
        levels_[depth_ - 1].next = levels_[depth_ - 1].entries.size();
        return;
    }
    // If the folder was swapped for a symbolic link since the listing, O_NOFOLLOW makes the open
    // fail instead of leading the walk elsewhere.
    const int fd = openFolder(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        noteUnenterable(path_, errno);
        return;
    }
    // pushLevel may grow levels_, so parent, entry and name are not used after it. A refusal
    // without a cancel leaves the walk running, and the next sibling follows.
    if (!pushLevel(fd, path_.size(), false) && cancelRequested())
        end(WalkStatus::cancelled);
}

// Takes the descriptor of a folder; false (and the descriptor closed) when the folder is
// not to be entered or cannot be read.
bool FolderWalker::pushLevel(int fd, std::size_t pathLength, bool isRoot)
{
    struct statx info { };
    if (calls_.statxAt(fd, "", AT_EMPTY_PATH, STATX_INO, &info) != 0) {
        noteUnenterable(path_.substr(0, pathLength), errno);
        calls_.close(fd);
        return false;
    }
    const std::uint64_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
    // The mask tells whether the attribute was reported at all. It catches a bind mount, which can
    // have the same device number as the folder around it.
    const bool mountRoot = (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    bool refused = !isRoot && options_.stayOnVolume && (device != rootDevice_ || mountRoot);
    refused = refused || (!isRoot && outerDevice_ == device && outerInode_ == info.stx_ino);
    // A folder with the device and inode of one of its ancestors would make the walk endless, so
    // it is refused.
    for (std::size_t i = 0; i < depth_ && !refused; ++i)
        refused = levels_[i].device == device && levels_[i].inode == info.stx_ino;
    if (refused) {
        calls_.close(fd);
        return false;
    }
    if (isRoot) {
        rootDevice_ = device;
        rootInode_ = info.stx_ino;
    }
    // popLevel lowers depth_ without removing the slot, so a later folder at this depth reuses it;
    // a slot is added only when the stack grows deeper than before.
    if (levels_.size() == depth_)
        levels_.emplace_back();
    Level& level = levels_[depth_];
    level.fd = fd;
    level.device = device;
    level.inode = info.stx_ino;
    level.pathLength = pathLength;
    // depth_ and openLevels_ rise only after the listing succeeded, so a failed level never counts
    // as part of the stack.
    if (!readLevel(level)) {
        calls_.close(fd);
        level.fd = -1;
        return false;
    }
    ++depth_;
    if (++openLevels_ > kMaxOpenLevels)
        closeShallowestLevel(depth_ - 1);
    return true;
}

// Lists the folder into the level, sorted; false for a package (not to be entered) and on
// cancel. A read error ends the listing with what was read.
bool FolderWalker::readLevel(Level& level)
{
    level.names.clear();
    level.entries.clear();
    level.next = 0;
    bool hiddenList = false;
    bool contentsFolder = false;
    char* const buffer = reinterpret_cast<char*>(buffer_.get());
    for (;;) {
        if (cancelRequested())
            return false;
        const ssize_t got = calls_.getdents64(level.fd, buffer, kBufferBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            noteUnenterable(path_.substr(0, level.pathLength), errno);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* record = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += record->d_reclen;
            const char* name = record->d_name;
            if (isDotOrDotDot(name))
                continue;
            const std::size_t length = std::strlen(name);
            if (options_.skipHidden && name[0] == '.') {
                // Dot names are dropped here, ".hidden" included, but its presence is remembered
                // because its list can hide further names once the folder is read.
                hiddenList = hiddenList
                    || (std::strcmp(name, ".hidden") == 0
                        && (record->d_type == DT_REG || record->d_type == DT_UNKNOWN));
                continue;
            }
            contentsFolder = contentsFolder
                || (options_.skipPackages && std::strcmp(name, "Contents") == 0
                    && mayBeFolder(record->d_type));
            // Entries hold offsets, since appending can move the text. The NUL is stored too, so a
            // name can go straight to a system call: "ab" and "c" start at 0 and 3.
            level.entries.push_back({ std::uint32_t(level.names.size()), std::uint16_t(length),
                record->d_type, record->d_ino });
            level.names.append(name, length + 1);
        }
    }
    // A folder named "Contents" alone proves nothing; only with a regular file Info.plist in it is
    // this folder a package and refused.
    if (contentsFolder) {
        struct statx info { };
        if (calls_.statxAt(level.fd, "Contents/Info.plist", AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info)
                == 0
            && S_ISREG(info.stx_mode))
            return false;
    }
    if (hiddenList)
        dropHiddenListed(level);
    const char* names = level.names.data();
    // Names are compared byte by byte, regardless of language, so "Z" comes before "a".
    std::sort(level.entries.begin(), level.entries.end(), [names](const Entry& a, const Entry& b) {
        return std::string_view(names + a.nameOffset, a.nameLength)
            < std::string_view(names + b.nameOffset, b.nameLength);
    });
    return true;
}

void FolderWalker::dropHiddenListed(Level& level)
{
    const std::vector<std::string> hidden = readHiddenList(calls_, level.fd, ".hidden");
    if (hidden.empty())
        return;
    const char* names = level.names.data();
    // Only the entries go; their text stays in names, so the offsets of the remaining entries
    // hold.
    std::erase_if(level.entries, [&](const Entry& e) {
        const std::string_view name(names + e.nameOffset, e.nameLength);
        return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
    });
}

} // namespace filemanager
