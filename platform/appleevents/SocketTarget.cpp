#include "platform/appleevents/SocketTarget.h"

#include "platform/appleevents/AEFrame.h"
#include "platform/appleevents/Deadline.h"
#include "platform/appleevents/OutgoingFrames.h"
#include "platform/appleevents/SendCancel.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace ae {

namespace {

constexpr qsizetype kReadChunk = 256 * 1024;
constexpr qsizetype kKeptBufferSize = 4 * 1024 * 1024;
// Bytes of frames made ahead of what the socket has taken: enough for the application to work
// on while the next are made, few enough that its first replies are read early.
constexpr qsizetype kSendAhead = 64 * 1024;

int pollTimeout(Clock::time_point deadline)
{
    return int(remainingUntil(deadline).count());
}

} // namespace

SocketTarget::SocketTarget(const QString& socketPath)
    : socketPath_(socketPath)
    , encodedPath_(QFile::encodeName(socketPath))
{
}

Reply SocketTarget::send(const AppleEvent& event, std::chrono::milliseconds timeout, SendMode mode)
{
    // Moved out: a copy would duplicate a large answer.
    return std::move(exchange(std::span(&event, 1), timeout, mode).front());
}

std::vector<Reply> SocketTarget::sendAll(
    const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout)
{
    return exchange(events, timeout, SendMode::waitReply);
}

std::vector<Reply> SocketTarget::sendAllTaking(const std::vector<AppleEvent>& events,
    std::chrono::milliseconds timeout, const ReplyTaker& take)
{
    return exchange(events, timeout, SendMode::waitReply, &take);
}

std::int32_t SocketTarget::nextReturnID()
{
    lastReturnID_
        = lastReturnID_ == std::numeric_limits<std::int32_t>::max() ? 1 : lastReturnID_ + 1;
    return lastReturnID_;
}

std::vector<Reply> SocketTarget::exchange(std::span<const AppleEvent> events,
    std::chrono::milliseconds timeout, SendMode mode, const ReplyTaker* take)
{
    std::vector<Reply> replies(events.size());
    const auto failFrom = [&replies](std::size_t first, OSErr error) {
        for (std::size_t i = first; i < replies.size(); ++i)
            replies[i] = Reply::failure(error);
        return replies;
    };
    if (sendCanceled())
        return failFrom(0, userCanceledErr);
    const auto deadline = deadlineAfter(timeout);
    if (!takeTurn(deadline))
        return failFrom(0, sendCanceled() ? OSErr(userCanceledErr) : OSErr(errAETimeout));
    const auto turnEnds = qScopeGuard([this] { endTurn(); });

    // A kept connection may have been closed by an application that quit or restarted.
    if (socket_ && receive(0) == Inflow::closed)
        disconnect();
    if (!socket_) {
        if (const OSErr error = connect(deadline))
            return failFrom(0, error);
    }

    // The frames are made a little ahead of what the socket takes and the replies read as they
    // come, so that the application answers the first events while the next are made. An event
    // too large to send is answered at once. Each reply has the time-out from the one before;
    // while frames remain to be written, a time-out or a cancel ends the exchange.
    const bool wantsReplies = mode == SendMode::waitReply;
    std::vector<std::int32_t> returnIDs(events.size(), 0);
    std::size_t made = 0; // events whose frames are made (or refused)
    std::size_t answered = 0; // events whose replies are in
    OutgoingFrames frames;
    auto due = deadlineAfter(timeout);
    bool closed = false;
    const auto allWritten = [&] { return made == events.size() && frames.empty(); };
    const auto done = [&] { return wantsReplies ? answered == events.size() : allWritten(); };
    const auto end = [&](OSErr error) {
        disconnect();
        return failFrom(answered, error);
    };
    // The next reply is in: handed over before the one after it is read.
    const auto answer = [&] {
        if (take)
            (*take)(answered, replies[answered]);
        ++answered;
    };
    while (!done()) {
        bool progressed = false;
        if (!closed && made < events.size() && frames.pendingBytes() < kSendAhead) {
            QByteArray chunk;
            for (; made < events.size() && chunk.size() < kSendAhead; ++made) {
                const std::int32_t returnID = nextReturnID();
                if (appendEventFrame(chunk, returnID, wantsReplies, events[made]))
                    returnIDs[made] = returnID;
                else
                    replies[made] = Reply::failure(
                        errAEEventFailed, QStringLiteral("The event is too large to send."));
            }
            frames.push(std::move(chunk));
            progressed = true;
        }
        if (!closed && !frames.empty()) {
            const qsizetype pending = frames.pendingBytes();
            // Gone: the replies that came before still count.
            closed = frames.sendSome(socket_.get()) == OutgoingFrames::Sent::failed;
            progressed = progressed || frames.pendingBytes() < pending;
        }
        while (wantsReplies && answered < made) {
            if (returnIDs[answered] == 0) {
                answer(); // refused, answered already
                continue;
            }
            Reply& reply = replies[answered];
            const Taken taken = takeReply(returnIDs[answered], reply);
            if (taken == Taken::corrupt) {
                disconnect();
                reply = Reply::failure(errAECorruptData);
                return failFrom(answered + 1, connectionInvalid);
            }
            if (taken == Taken::nothing)
                break;
            if (taken == Taken::reply) {
                answer();
                due = deadlineAfter(timeout);
            }
            progressed = true;
        }
        if (done() || progressed)
            continue;
        if (closed)
            return end(connectionInvalid);

        pollfd wait { socket_.get(), short(frames.empty() ? POLLIN : POLLIN | POLLOUT), 0 };
        const int ready = ::poll(&wait, 1, pollTimeout(nextCancelCheck(due)));
        if (ready < 0 && errno != EINTR)
            return end(connectionInvalid);
        if (ready == 0 && (sendCanceled() || Clock::now() >= due)) {
            const OSErr error = sendCanceled() ? OSErr(userCanceledErr) : OSErr(errAETimeout);
            // The late replies are dropped when they come.
            if (!allWritten())
                return end(error);
            if (error == userCanceledErr)
                return failFrom(answered, error);
            replies[answered] = Reply::failure(error);
            answer();
            due = deadlineAfter(timeout);
            continue;
        }
        if (ready > 0 && (wait.revents & (POLLIN | POLLHUP | POLLERR))) {
            const FrameExtent extent = frameExtent(input_);
            const qsizetype wanted
                = extent.status == FrameExtent::incomplete ? extent.size - input_.size() : 0;
            closed = receive(wanted) == Inflow::closed;
        }
    }
    if (closed)
        disconnect();
    return replies;
}

SocketTarget::Taken SocketTarget::takeReply(std::int32_t returnID, Reply& reply)
{
    const FrameExtent extent = frameExtent(input_);
    if (extent.status == FrameExtent::invalid)
        return Taken::corrupt;
    if (extent.status == FrameExtent::incomplete) {
        if (extent.size > input_.size())
            input_.reserve(extent.size); // a bulk reply arrives in one buffer, unmoved
        return Taken::nothing;
    }
    auto decoded = decodeFrame(input_, 0, extent.size);
    input_.remove(0, extent.size);
    auto* frame = std::get_if<ReplyFrame>(&decoded);
    if (!frame)
        return Taken::corrupt;
    if (frame->returnID != returnID)
        return Taken::other; // the late reply to an event whose sender stopped waiting
    if (input_.isEmpty() && input_.capacity() > kKeptBufferSize)
        input_ = QByteArray();
    reply = std::move(frame->reply);
    return Taken::reply;
}

bool SocketTarget::takeTurn(Clock::time_point deadline)
{
    std::unique_lock lock(turnMutex_);
    while (turnTaken_) {
        if (sendCanceled() || Clock::now() >= deadline)
            return false;
        turnEnded_.wait_until(lock, nextCancelCheck(deadline));
    }
    turnTaken_ = true;
    return true;
}

void SocketTarget::endTurn()
{
    {
        const std::lock_guard lock(turnMutex_);
        turnTaken_ = false;
    }
    turnEnded_.notify_one();
}

OSErr SocketTarget::connect(Clock::time_point deadline)
{
    const auto address = socketAddress(encodedPath_);
    if (!address)
        return procNotFound;
    SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket)
        return ioErr;
    // A blocking connect waits at most this long for room in a busy listener's queue.
    const auto left = std::max(remainingUntil(deadline), std::chrono::milliseconds(1));
    const timeval limit { time_t(left.count() / 1000), suseconds_t(left.count() % 1000 * 1000) };
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int result = 0;
    do {
        result = ::connect(
            socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EISCONN) {
        if (errno == EAGAIN || errno == EINPROGRESS)
            return errAETimeout;
        return procNotFound;
    }
    if (!peerIsSameUser(socket.get()))
        return procNotFound;
    const int flags = ::fcntl(socket.get(), F_GETFL);
    if (flags < 0 || ::fcntl(socket.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        return ioErr;
    socket_ = std::move(socket);
    input_.clear();
    return noErr;
}

void SocketTarget::disconnect()
{
    socket_.reset();
    input_.clear();
}

SocketTarget::Inflow SocketTarget::receive(qsizetype wanted)
{
    for (;;) {
        // The rest of a large frame is read alone, so that the frame has its buffer to itself:
        // the texts kept from it share that buffer, and the bytes after it are not copied.
        const bool frameRest = wanted > kReadChunk;
        const qsizetype chunk = frameRest ? wanted : kReadChunk;
        const qsizetype before = input_.size();
        input_.resize(before + chunk);
        const ssize_t received = ::recv(socket_.get(), input_.data() + before, size_t(chunk), 0);
        input_.resize(before + std::max<qsizetype>(received, 0));
        if (received > 0) {
            if (received < chunk || frameRest)
                return Inflow::open;
            wanted -= received;
            continue;
        }
        if (received == 0)
            return Inflow::closed;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? Inflow::open : Inflow::closed;
    }
}

} // namespace ae
