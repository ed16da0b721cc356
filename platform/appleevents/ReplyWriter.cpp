#include "platform/appleevents/ReplyWriter.h"

#include "platform/appleevents/AEFrame.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace ae {

namespace {

// Replies whose result is a list of this many items or more are encoded by the thread.
constexpr std::size_t kBulkItems = 256;

// Appends the reply's frame, or one that says it is too large.
void appendReply(QByteArray& stream, std::int32_t returnID, const Reply& reply)
{
    if (!appendReplyFrame(stream, returnID, reply)) {
        appendReplyFrame(stream, returnID,
            Reply::failure(errAEEventFailed, QStringLiteral("The reply is too large to send.")));
    }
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
        queueCoalesced();
        jobs_.push_back({ returnID, std::move(reply) });
        start(lock);
        return true;
    }
    // Only this thread queues work or touches coalesced_, so nothing is queued while the lock
    // is let go.
    lock.unlock();
    appendReply(coalesced_, returnID, reply);
    if (moreToAnswer && coalesced_.size() < kCoalescedBytes)
        return true;
    lock.lock();
    return sendCoalesced(lock);
}

bool ReplyWriter::flush()
{
    std::unique_lock lock(mutex_);
    if (hasFailed_)
        return false;
    return coalesced_.isEmpty() || sendCoalesced(lock);
}

void ReplyWriter::queueCoalesced()
{
    frames_.push(std::exchange(coalesced_, QByteArray()));
}

bool ReplyWriter::sendCoalesced(std::unique_lock<std::mutex>& lock)
{
    if (hasFailed_)
        return false;
    const bool threadWrites = !frames_.empty(); // it takes these frames next
    queueCoalesced();
    return threadWrites || send(lock);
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
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !frames_.empty(); });
        if (stopping_)
            return;
        const bool wasFull = isFull();
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            encoding_ = true;
            lock.unlock();
            QByteArray frame;
            appendReply(frame, job.returnID, job.reply);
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
