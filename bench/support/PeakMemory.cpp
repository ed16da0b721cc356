/*
 * Measures a step's peak by reading the kernel's resident-size figures before and after it, with
 * the kernel's high-water mark reset in between. That mark is one for the process, so a newer
 * PeakMemory resets it for an older one too.
 */
#include "bench/support/PeakMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace {

// Answers the number after the field's name, 1234 for a line "VmRSS: 1234 kB", or 0 when the file
// or field is absent.
qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

void mapLargeBlocks()
{
    // Setting the threshold also stops glibc from raising it by itself as mapped blocks are freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

PeakMemory::PeakMemory()
    : before_(statusKilobytes("VmRSS:"))
{
    // Writing 5 here makes the kernel lower VmHWM to the present resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 PeakMemory::extraBytes() const
{
    return (statusKilobytes("VmHWM:") - before_) * 1024;
}
