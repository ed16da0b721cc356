#pragma once

// Whether a registered process still runs. A pid alone is not enough: a zombie still
// answers kill(pid, 0), and a pid is handed out again after its process is gone, so the
// start time recorded at registration is compared as well.

#include <QtGlobal>

#include <optional>

namespace workspace {

// Start time of a running process in clock ticks after boot; nothing when the process does
// not exist, has exited (a zombie) or its status cannot be read.
std::optional<qint64> processStartTime(qint64 pid);

// True while the process runs and, when startTime is not 0, is the process that started then.
bool isProcessAlive(qint64 pid, qint64 startTime);

} // namespace workspace
