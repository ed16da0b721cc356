#include "platform/filemanager/FileManagerState.h"

#include "platform/filemanager/MountInfo.h"

#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace filemanager {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<const VolumeTable> installed;
    std::shared_ptr<const VolumeTable> system;
    int mountWatch = -1; // /proc/self/mountinfo, polled for mount changes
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

} // namespace filemanager
