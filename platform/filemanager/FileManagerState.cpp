#include "platform/filemanager/FileManagerState.h"

#include "platform/filemanager/MountInfo.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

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

} // namespace filemanager
