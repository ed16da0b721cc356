#include "platform/appleevents/ReplyWriter.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ae {

ReplyWriter::ReplyWriter(int fd, std::function<void()> roomMade, std::function<void()> failed)
    : fd_(fd)
    , wakeUp_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , roomMade_(std::move(roomMade))
    , failed_(std::move(failed))
{
}

ReplyWriter::~ReplyWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    wake();
    if (thread_.joinable())
        thread_.join();
}

bool ReplyWriter::write(QByteArray frame)
{
    std::unique_lock lock(mutex_);
    if (hasFailed_)
        return false;
    const bool threadWrites = !frames_.empty(); // it takes this frame after the others
    frames_.push(std::move(frame));
    if (threadWrites)
        return true;
    switch (frames_.sendSome(fd_)) {
    case OutgoingFrames::Sent::all:
        return true;
    case OutgoingFrames::Sent::failed:
        hasFailed_ = true;
        frames_.clear();
        return false;
    case OutgoingFrames::Sent::blocked:
        break;
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    lock.unlock();
    queued_.notify_one();
    return true;
}

bool ReplyWriter::hasRoom() const
{
    const std::lock_guard lock(mutex_);
    return frames_.pendingBytes() < kMaxWaitingBytes;
}

void ReplyWriter::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_.get(), &one, sizeof one);
}

void ReplyWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !frames_.empty(); });
        if (stopping_)
            return;
        lock.unlock();
        pollfd waits[] = { { fd_, POLLOUT, 0 }, { wakeUp_.get(), POLLIN, 0 } };
        // Without its eventfd the thread looks for the end now and then.
        const int ready = ::poll(waits, 2, wakeUp_ ? -1 : 100);
        if (waits[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeUp_.get(), &count, sizeof count);
        }
        lock.lock();
        if (stopping_)
            return;
        if (ready < 0 && errno != EINTR && errno != EAGAIN) {
            hasFailed_ = true;
        } else {
            const bool wasFull = frames_.pendingBytes() >= kMaxWaitingBytes;
            hasFailed_ = frames_.sendSome(fd_) == OutgoingFrames::Sent::failed;
            if (!hasFailed_ && wasFull && frames_.pendingBytes() < kMaxWaitingBytes) {
                lock.unlock();
                roomMade_();
                lock.lock();
            }
        }
        if (hasFailed_) {
            frames_.clear();
            lock.unlock();
            failed_();
            return;
        }
    }
}

} // namespace ae
