/*
 * Carries a signal into the event loop through a socket pair: the handler writes a byte at one
 * end, and a notifier at the other quits the application.
 */
#include "sim/indesign/app/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim::indesign {

namespace {

// A signal handler gets no object, so the descriptor is global.
volatile std::sig_atomic_t wakeFd = -1;

void wake(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
}

} // namespace

bool QuitOnSignals::install()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        return false;
    // Set before the handlers, so they find a valid descriptor.
    wakeFd = fds_[0];
    struct sigaction action { };
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0)
        return false;
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // The sockets do not block, so read() fails once drained and ends the loop.
        while (::read(fds_[1], bytes, sizeof bytes) > 0) { }
        QCoreApplication::quit();
    });
    return true;
}

QuitOnSignals::~QuitOnSignals()
{
    delete notifier_;
    // Default handling returns before the descriptors close, so no late signal writes to a closed
    // one.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    wakeFd = -1;
    for (int fd : fds_) {
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace sim::indesign
