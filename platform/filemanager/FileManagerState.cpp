#include "platform/filemanager/FileManagerState.h"

#include "platform/filemanager/MountInfo.h"

#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace filemanager {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<const VolumeTable> installed;
    std::shared_ptr<const VolumeTable> system;
    int mountWatch = -1; // /proc/self/mountinfo, polled for mount changes
    std::map<std::pair<std::uint64_t, std::uint64_t>, SInt32> largeInodeIds;
    SInt32 nextLargeInodeId = -1;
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

SInt32 directoryId(std::uint64_t device, std::uint64_t inode)
{
    if (inode > 0 && inode <= 0x7FFFFFFF)
        return SInt32(inode);
    State& s = state();
    std::lock_guard lock(s.mutex);
    const auto [it, added] = s.largeInodeIds.try_emplace({ device, inode }, s.nextLargeInodeId);
    if (added)
        --s.nextLargeInodeId;
    return it->second;
}

} // namespace filemanager
