#include "platform/filemanager/FileManagerState.h"

#include "platform/filemanager/MountInfo.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace filemanager {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<const VolumeTable> installed;
    std::shared_ptr<const VolumeTable> system;
    int mountWatch = -1; // /proc/self/mountinfo, polled for mount changes
    std::map<std::pair<std::uint64_t, std::uint64_t>, SInt32> largeInodeIds;
    SInt32 nextLargeInodeId = -1;
    struct NotedFolder {
        QString path;
        std::uint64_t device;
        std::uint64_t inode;
    };
    // A number is the folder's inode number: those of several devices may meet in one id.
    std::map<SInt32, std::vector<NotedFolder>> folders;
};

State& state()
{
    static State s;
    return s;
}

// The kernel flags a mountinfo descriptor with POLLPRI once after each change of the mounts.
bool mountsChangedSinceLastCheck(int fd)
{
    pollfd p { fd, POLLPRI, 0 };
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR));
}

} // namespace

std::shared_ptr<const VolumeTable> volumeTable()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.installed)
        return s.installed;
    if (s.mountWatch < 0)
        s.mountWatch = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (!s.system || s.mountWatch < 0 || mountsChangedSinceLastCheck(s.mountWatch))
        s.system = std::make_shared<const VolumeTable>(readSystemVolumeTable());
    return s.system;
}

void setVolumeTable(VolumeTable table)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.installed = std::make_shared<const VolumeTable>(std::move(table));
}

void resetVolumeTable()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.installed.reset();
}

namespace {

SInt32 directoryIdLocked(State& s, std::uint64_t device, std::uint64_t inode)
{
    if (inode > std::uint64_t(kRootDirID) && inode <= 0x7FFFFFFF)
        return SInt32(inode);
    const auto [it, added] = s.largeInodeIds.try_emplace({ device, inode }, s.nextLargeInodeId);
    if (added)
        --s.nextLargeInodeId;
    return it->second;
}

} // namespace

SInt32 directoryId(std::uint64_t device, std::uint64_t inode)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return directoryIdLocked(s, device, inode);
}

SInt32 rememberDirectory(const QString& path, std::uint64_t device, std::uint64_t inode)
{
    const std::shared_ptr<const VolumeTable> table = volumeTable();
    const std::optional<SInt16> volume = table->refNumForPath(path);
    if (volume && table->volume(*volume)->mountPoint == path)
        return kRootDirID;
    State& s = state();
    std::lock_guard lock(s.mutex);
    const SInt32 id = directoryIdLocked(s, device, inode);
    std::vector<State::NotedFolder>& noted = s.folders[id];
    const auto same = std::find_if(noted.begin(), noted.end(),
        [&](const State::NotedFolder& n) { return n.device == device && n.inode == inode; });
    if (same != noted.end())
        same->path = path;
    else
        noted.push_back({ path, device, inode });
    return id;
}

std::optional<QString> rememberedDirectory(SInt32 dirID, SInt16 vRefNum)
{
    std::vector<State::NotedFolder> candidates;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        const auto it = s.folders.find(dirID);
        if (it == s.folders.end())
            return std::nullopt;
        candidates = it->second;
    }
    const std::shared_ptr<const VolumeTable> table = volumeTable();
    for (const State::NotedFolder& noted : candidates) {
        struct stat info { };
        if (table->refNumForPath(noted.path) == vRefNum
            && ::stat(QFile::encodeName(noted.path).constData(), &info) == 0
            && S_ISDIR(info.st_mode) && std::uint64_t(info.st_dev) == noted.device
            && std::uint64_t(info.st_ino) == noted.inode)
            return noted.path;
    }
    return std::nullopt;
}

} // namespace filemanager
