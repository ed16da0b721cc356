/*
 * Measures what benchmarks need from the system: wall time and output of a child process, peak
 * memory, free disk space and a median. A command is spawned with its standard output on a pipe,
 * read to the end, then reaped, and the clock stops only after that.
 */
#include "bench/process-timing/ProcessTiming.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace benchtiming {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

CommandRun runCommand(const std::vector<std::string>& argv)
{
    CommandRun run;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the program; the duplicate made as its standard
    // output does not inherit the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end has to be closed before reading, or the loop below would never see
    // end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    char buffer[65536];
    // Reading comes before waiting: a child with more output than the pipe holds would block and
    // never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = secondsSince(start);
    // A child ended by a signal also gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

long peakResidentKiB()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long childrenPeakResidentKiB()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

std::uint64_t freeBytesAt(const std::string& path)
{
    struct statvfs info { };
    if (::statvfs(path.c_str(), &info) != 0)
        return 0;
    return std::uint64_t(info.f_bavail) * info.f_frsize;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // An even count gives the upper middle value: 3 for 1, 2, 3, 4.
    return values[values.size() / 2];
}

} // namespace benchtiming
