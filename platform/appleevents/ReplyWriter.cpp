#include "platform/appleevents/ReplyWriter.h"

#include "platform/appleevents/AEFrame.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ae {

namespace {

// Replies whose result is a list of this many items or more are encoded by the thread.
constexpr std::size_t kBulkItems = 256;

QByteArray replyFrame(std::int32_t returnID, const Reply& reply)
{
    QByteArray frame = encodeReplyFrame(returnID, reply);
    if (frame.isEmpty()) {
        frame = encodeReplyFrame(returnID,
            Reply::failure(errAEEventFailed, QStringLiteral("The reply is too large to send.")));
    }
    return frame;
}

} // namespace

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

bool ReplyWriter::write(std::int32_t returnID, Reply reply, bool moreToAnswer)
{
    const bool bulk = reply.result.items().size() >= kBulkItems;
    std::unique_lock lock(mutex_);
    if (hasFailed_)
        return false;
    if (bulk || encoding_ || !jobs_.empty()) {
        // The thread writes the replies that wait before this one.
        coalescing_ = false;
        jobs_.push_back({ returnID, std::move(reply) });
        start(lock);
        return true;
    }
    // Only this thread queues work, so nothing is queued while the lock is let go.
    lock.unlock();
    QByteArray frame = replyFrame(returnID, reply);
    lock.lock();
    if (hasFailed_)
        return false;
    const bool threadWrites = !frames_.empty() && !coalescing_; // it takes this frame next
    frames_.push(std::move(frame));
    if (threadWrites)
        return true;
    coalescing_ = moreToAnswer && frames_.pendingBytes() < kCoalescedBytes;
    if (coalescing_)
        return true;
    return send(lock);
}

bool ReplyWriter::flush()
{
    std::unique_lock lock(mutex_);
    if (hasFailed_)
        return false;
    if (!coalescing_)
        return true;
    coalescing_ = false;
    return send(lock);
}

bool ReplyWriter::send(std::unique_lock<std::mutex>& lock)
{
    switch (frames_.sendSome(fd_)) {
    case OutgoingFrames::Sent::all:
        return true;
    case OutgoingFrames::Sent::failed:
        hasFailed_ = true;
        frames_.clear();
        return false;
    case OutgoingFrames::Sent::blocked:
        start(lock);
        return true;
    }
    return true;
}

bool ReplyWriter::hasRoom() const
{
    const std::lock_guard lock(mutex_);
    return !isFull();
}

bool ReplyWriter::isFull() const
{
    return frames_.pendingBytes() >= kMaxWaitingBytes
        || jobs_.size() + (encoding_ ? 1 : 0) >= kMaxWaitingReplies;
}

void ReplyWriter::start(std::unique_lock<std::mutex>& lock)
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    lock.unlock();
    queued_.notify_one();
    wake(); // it may be waiting for the socket
}

void ReplyWriter::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_.get(), &one, sizeof one);
}

void ReplyWriter::fail(std::unique_lock<std::mutex>& lock)
{
    hasFailed_ = true;
    std::deque<Job> jobs = std::move(jobs_);
    frames_.clear();
    lock.unlock();
    jobs.clear();
    failed_();
}

void ReplyWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock,
            [this] { return stopping_ || !jobs_.empty() || (!frames_.empty() && !coalescing_); });
        if (stopping_)
            return;
        const bool wasFull = isFull();
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            encoding_ = true;
            lock.unlock();
            QByteArray frame = replyFrame(job.returnID, job.reply);
            job = {}; // freed here, not on the thread that answers the events
            lock.lock();
            encoding_ = false;
            if (stopping_)
                return;
            frames_.push(std::move(frame));
        }
        if (!frames_.empty() && frames_.sendSome(fd_) == OutgoingFrames::Sent::failed)
            return fail(lock);
        if (wasFull && !isFull()) {
            lock.unlock();
            roomMade_();
            lock.lock();
        }
        if (!jobs_.empty() || frames_.empty())
            continue;
        // Nothing to encode, and the socket takes no more for now.
        lock.unlock();
        pollfd waits[] = { { fd_, POLLOUT, 0 }, { wakeUp_.get(), POLLIN, 0 } };
        // Without its eventfd the thread looks for work and the end now and then.
        const int ready = ::poll(waits, 2, wakeUp_ ? -1 : 100);
        if (waits[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeUp_.get(), &count, sizeof count);
        }
        lock.lock();
        if (stopping_)
            return;
        if (ready < 0 && errno != EINTR && errno != EAGAIN)
            return fail(lock);
    }
}

} // namespace ae
