/*
 * Starts a program with its input and output closed off and waits for it by polling, so that a
 * time limit and a stop request can both cut the wait short. Once the program has started, each
 * way out of the wait but a failed waitpid() leaves it reaped, so no zombie remains.
 */
#include "platform/quicklook/HelperProcess.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace quicklook {

namespace {

// Null-terminated arrays of the texts, kept alive with them.
class CStrings {
public:
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            bytes_.push_back(QFile::encodeName(text));
        // The pointers are taken in a second pass, when bytes_ has its final size and no longer
        // moves its elements.
        for (QByteArray& text : bytes_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    char** data() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

// Holds what posix_spawn needs to know about the child, and frees it when the call is over. The
// copy operations are deleted because both structures may own memory.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&files);
        for (int fd : { 0, 1, 2 })
            posix_spawn_file_actions_addopen(
                &files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        // A child inherits the calling thread's blocked signals and this process's ignored ones;
        // an empty mask and default actions undo both.
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // Without these flags the mask and the default set above would have no effect.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
};

} // namespace

bool runHelperProcess(const QString& program, const QStringList& arguments,
    const QStringList& environment, std::chrono::milliseconds timeLimit,
    const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    // By convention the first argument is the program's own name.
    CStrings argv(QStringList { program } + arguments);
    CStrings envp(environment);
    SpawnSetup setup;
    pid_t pid = 0;
    if (posix_spawnp(
            &pid, argv.data()[0], &setup.files, &setup.attributes, argv.data(), envp.data())
        != 0)
        return false;

    const auto deadline = Clock::now() + timeLimit;
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // The exit is looked at before the deadline, so a program that has ended by the last poll
        // still counts, even when its time is up.
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (Clock::now() >= deadline || stop.stop_requested())
            break;
        std::this_thread::sleep_for(pause);
        // The waits run 1, 2, 4, 8, 16 and then 20 ms: a quick program is noticed at once, and a
        // slow one costs few wake-ups.
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait ends soon; it is repeated when a signal
    // interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return false;
}

} // namespace quicklook
