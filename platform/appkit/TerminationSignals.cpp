/*
 * Turns SIGTERM and SIGINT into a quit run by the event loop: the handler writes a byte to a pipe,
 * and a notifier on its read end runs the clean-up. The pipe and notifier exist before the
 * handlers are installed, so the first signal caught already has somewhere to write.
 */
#include "platform/appkit/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t wakeFd = -1;
std::atomic<bool> gTerminatingOnSignal = false;

void wake(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
}

} // namespace

bool appkit::quitOnTerminationSignals(std::function<void()> cleanUp)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    wakeFd = fds[1];
    auto* notifier
        = new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, cleanUp] {
        // The byte is not read, so the pipe stays readable; an enabled notifier would fire again
        // if the clean-up ran a nested event loop.
        notifier->setEnabled(false);
        gTerminatingOnSignal = true;
        // Should the clean-up itself hang, the next signal ends the program.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        if (cleanUp)
            cleanUp();
        QCoreApplication::quit();
    });
    struct sigaction action { };
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0
        && ::sigaction(SIGINT, &action, nullptr) == 0;
}

bool appkit::isTerminatingOnSignal()
{
    return gTerminatingOnSignal;
}
