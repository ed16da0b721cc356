/*
 * Starts an outside program, feeds its standard input, waits for its end and gives the wall time,
 * or -1 if it did not end normally with exit code 0. The single run passes the paths as arguments,
 * while the parallel run sends them to xargs through standard input.
 */
#include "bench/orvella7-load/Exiv2Runs.h"

#include <QFile>
#include <QProcess>

#include <chrono>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Five minutes, allowed separately for the start and for the end of a run.
constexpr int kTimeoutMilliseconds = 300'000;

double timedRun(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMilliseconds))
        return -1;
    process.write(input);
    // xargs reads names until its input ends, so without this it would wait on.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(kTimeoutMilliseconds);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        ? elapsed
        : -1;
}

const QStringList kExiv2 { QStringLiteral("exiv2"), QStringLiteral("-q"), QStringLiteral("-pa") };

} // namespace

double timedExiv2(const QStringList& pictures)
{
    return timedRun(kExiv2.first(), kExiv2.mid(1) + pictures, {});
}

// The process count is a divisor and must be at least 1. The share is rounded up: 10 pictures over
// 4 processes give 3 each, in batches of 3, 3, 3 and 1, where rounding down would need a fifth
// batch.
double timedParallelExiv2(const QStringList& pictures, int processes)
{
    // Each process gets an equal share of the files, in their order.
    const qsizetype share = (pictures.size() + processes - 1) / processes;
    QByteArray names;
    for (const QString& picture : pictures)
        names += QFile::encodeName(picture) + '\0';
    return timedRun(QStringLiteral("xargs"),
        QStringList { QStringLiteral("-0"), QStringLiteral("-P"), QString::number(processes),
            QStringLiteral("-n"), QString::number(share) }
            + kExiv2,
        names);
}

} // namespace bench
