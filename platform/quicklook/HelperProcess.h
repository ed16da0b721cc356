#pragma once

// A helper program run to its end. It is started with posix_spawn, so this process is never
// forked: a copy of a process with threads, and of the sanitizers' state of them, is never
// made. Started from an argument list, never a shell.

#include <QString>
#include <QStringList>

#include <chrono>
#include <stop_token>

namespace quicklook {

// True when the program ran and exited with 0 within the time limit; after it, or as soon
// as a stop is requested, it is killed. A bare name is looked up on PATH; the environment ("NAME=value" entries) replaces
// this process's; standard input, output and error are /dev/null; signals have their default
// actions and none is blocked.
bool runHelperProcess(const QString& program, const QStringList& arguments,
    const QStringList& environment, std::chrono::milliseconds timeLimit,
    const std::stop_token& stop = {});

} // namespace quicklook
