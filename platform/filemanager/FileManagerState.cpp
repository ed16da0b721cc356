#include "platform/filemanager/FileManagerState.h"

#include "platform/filemanager/MountInfo.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace filemanager {

namespace {

using Clock = std::chrono::steady_clock;

// How long a thread goes on with the table it was given before the mounts are looked at
// again: paths are converted for every picture of a list, on several threads at once.
constexpr auto kMountCheckInterval = std::chrono::milliseconds(100);

struct State {
    std::mutex mutex;
    std::shared_ptr<const VolumeTable> installed;
    std::shared_ptr<const VolumeTable> system;
    std::atomic<std::uint64_t> generation = 0; // of the table in force, bumped on each change
    int mountWatch = -1; // /proc/self/mountinfo, polled for mount changes
    std::map<std::pair<std::uint64_t, std::uint64_t>, SInt32> largeInodeIds;
    SInt32 nextLargeInodeId = -1;
    struct NotedFolder {
        QString path;
        std::uint64_t device;
        std::uint64_t inode;
    };
    std::map<SInt32, NotedFolder> folders;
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
    struct Kept {
        std::uint64_t generation = 0;
        std::shared_ptr<const VolumeTable> table;
        Clock::time_point checked;
    };
    thread_local Kept kept;
    State& s = state();
    const Clock::time_point now = Clock::now();
    if (kept.table && kept.generation == s.generation.load(std::memory_order_acquire)
        && now - kept.checked < kMountCheckInterval)
        return kept.table;
    std::lock_guard lock(s.mutex);
    if (!s.installed) {
        if (s.mountWatch < 0)
            s.mountWatch = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        if (!s.system || s.mountWatch < 0 || mountsChangedSinceLastCheck(s.mountWatch)) {
            s.system = std::make_shared<const VolumeTable>(readSystemVolumeTable());
            ++s.generation;
        }
    }
    kept = { s.generation.load(), s.installed ? s.installed : s.system, now };
    return kept.table;
}

void setVolumeTable(VolumeTable table)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.installed = std::make_shared<const VolumeTable>(std::move(table));
    ++s.generation;
}

void resetVolumeTable()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.installed.reset();
    ++s.generation;
}

namespace {

SInt32 directoryIdLocked(State& s, std::uint64_t device, std::uint64_t inode)
{
    if (inode > 0 && inode <= 0x7FFFFFFF)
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
    State& s = state();
    std::lock_guard lock(s.mutex);
    const SInt32 id = directoryIdLocked(s, device, inode);
    s.folders[id] = { path, device, inode };
    return id;
}

std::optional<QString> rememberedDirectory(SInt32 dirID)
{
    State::NotedFolder noted;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        const auto it = s.folders.find(dirID);
        if (it == s.folders.end())
            return std::nullopt;
        noted = it->second;
    }
    struct stat info { };
    if (::stat(QFile::encodeName(noted.path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || std::uint64_t(info.st_dev) != noted.device || std::uint64_t(info.st_ino) != noted.inode)
        return std::nullopt;
    return noted.path;
}

} // namespace filemanager
