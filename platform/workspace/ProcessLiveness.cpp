#include "platform/workspace/ProcessLiveness.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <limits>

namespace workspace {

namespace {

struct ProcStat {
    char state = '?';
    qint64 startTime = 0;
};

// /proc/<pid>/stat: "pid (comm) state ppid ..."; comm may hold spaces and parentheses, so
// the fields are counted from the last ')'. The start time is field 22.
std::optional<ProcStat> readProcStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(4096);
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    constexpr int kStateIndex = 0; // field 3
    constexpr int kStartTimeIndex = 19; // field 22
    if (fields.size() <= kStartTimeIndex || fields[kStateIndex].size() != 1)
        return std::nullopt;
    bool ok = false;
    const qint64 startTime = fields[kStartTimeIndex].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcStat { fields[kStateIndex][0], startTime };
}

bool hasExited(char state)
{
    return state == 'Z' || state == 'X' || state == 'x';
}

} // namespace

std::optional<qint64> processStartTime(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const auto stat = readProcStat(pid);
    if (!stat || hasExited(stat->state))
        return std::nullopt;
    return stat->startTime;
}

bool isProcessAlive(qint64 pid, qint64 startTime)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const auto stat = readProcStat(pid);
    if (!stat) // gone meanwhile, or /proc hides it (hidepid): kill() is all there is to go by
        return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
    return !hasExited(stat->state) && (startTime == 0 || stat->startTime == startTime);
}

} // namespace workspace
