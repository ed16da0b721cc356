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

namespace ae {

namespace {

constexpr qsizetype kReadChunk = 256 * 1024;
constexpr qsizetype kKeptBufferSize = 4 * 1024 * 1024;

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
    return exchange(std::span(&event, 1), timeout, mode).front();
}

std::vector<Reply> SocketTarget::sendAll(
    const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout)
{
    return exchange(events, timeout, SendMode::waitReply);
}

std::int32_t SocketTarget::nextReturnID()
{
    lastReturnID_
        = lastReturnID_ == std::numeric_limits<std::int32_t>::max() ? 1 : lastReturnID_ + 1;
    return lastReturnID_;
}

std::vector<Reply> SocketTarget::exchange(
    std::span<const AppleEvent> events, std::chrono::milliseconds timeout, SendMode mode)
{
    std::vector<Reply> replies(events.size());
    const auto failAll = [&replies](OSErr error) {
        for (Reply& reply : replies)
            reply = Reply::failure(error);
        return replies;
    };
    if (sendCanceled())
        return failAll(userCanceledErr);
    const auto deadline = deadlineAfter(timeout);
    if (!takeTurn(deadline))
        return failAll(sendCanceled() ? OSErr(userCanceledErr) : OSErr(errAETimeout));
    const auto turnEnds = qScopeGuard([this] { endTurn(); });

    // An event too large to send is answered at once; the others go out in one gather write.
    std::vector<std::int32_t> returnIDs(events.size(), 0);
    OutgoingFrames frames;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::int32_t returnID = nextReturnID();
        QByteArray frame = encodeEventFrame(returnID, mode == SendMode::waitReply, events[i]);
        if (frame.isEmpty()) {
            replies[i] = Reply::failure(
                errAEEventFailed, QStringLiteral("The event is too large to send."));
            continue;
        }
        returnIDs[i] = returnID;
        frames.push(std::move(frame));
    }
    if (frames.empty())
        return replies;

    // A kept connection may have been closed by an application that quit or restarted.
    if (socket_ && receive(0) == Inflow::closed)
        disconnect();
    if (!socket_) {
        if (const OSErr error = connect(deadline))
            return failAll(error);
    }
    if (const OSErr error = writeFrames(frames, deadline)) {
        disconnect(); // part of a frame may be on the wire
        return failAll(error);
    }
    if (mode == SendMode::noReply)
        return replies;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (returnIDs[i] == 0)
            continue;
        replies[i] = socket_ ? readReply(returnIDs[i], deadlineAfter(timeout))
                             : Reply::failure(connectionInvalid);
    }
    return replies;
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

OSErr SocketTarget::writeFrames(OutgoingFrames& frames, Clock::time_point deadline)
{
    for (;;) {
        switch (frames.sendSome(socket_.get())) {
        case OutgoingFrames::Sent::all:
            return noErr;
        case OutgoingFrames::Sent::failed:
            return connectionInvalid;
        case OutgoingFrames::Sent::blocked:
            break;
        }
        pollfd wait { socket_.get(), POLLOUT, 0 };
        const int ready = ::poll(&wait, 1, pollTimeout(nextCancelCheck(deadline)));
        if (ready == 0 && sendCanceled())
            return userCanceledErr;
        if (ready == 0 && Clock::now() >= deadline)
            return errAETimeout;
        if (ready < 0 && errno != EINTR)
            return connectionInvalid;
    }
}

Reply SocketTarget::readReply(std::int32_t returnID, Clock::time_point deadline)
{
    bool closed = false;
    for (;;) {
        const FrameExtent extent = frameExtent(input_);
        if (extent.status == FrameExtent::invalid) {
            disconnect();
            return Reply::failure(errAECorruptData);
        }
        if (extent.status == FrameExtent::complete) {
            auto decoded = decodeFrame(input_, 0, extent.size);
            input_.remove(0, extent.size);
            auto* frame = std::get_if<ReplyFrame>(&decoded);
            if (!frame) {
                disconnect();
                return Reply::failure(errAECorruptData);
            }
            if (frame->returnID != returnID)
                continue; // the late reply to an event whose sender stopped waiting
            if (closed)
                disconnect();
            else if (input_.isEmpty() && input_.capacity() > kKeptBufferSize)
                input_ = QByteArray();
            return std::move(frame->reply);
        }
        if (closed) {
            disconnect();
            return Reply::failure(connectionInvalid);
        }
        pollfd wait { socket_.get(), POLLIN, 0 };
        const int ready = ::poll(&wait, 1, pollTimeout(nextCancelCheck(deadline)));
        if (ready == 0 && sendCanceled())
            return Reply::failure(userCanceledErr); // its reply is dropped when it comes
        if (ready == 0 && Clock::now() >= deadline)
            return Reply::failure(errAETimeout);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (extent.size > input_.capacity())
            input_.reserve(extent.size); // a bulk reply arrives in one buffer, unmoved
        closed = ready < 0 || receive(extent.size - input_.size()) == Inflow::closed;
    }
}

SocketTarget::Inflow SocketTarget::receive(qsizetype wanted)
{
    for (;;) {
        const qsizetype chunk = std::max(kReadChunk, wanted);
        const qsizetype before = input_.size();
        input_.resize(before + chunk);
        const ssize_t received = ::recv(socket_.get(), input_.data() + before, size_t(chunk), 0);
        input_.resize(before + std::max<qsizetype>(received, 0));
        if (received > 0) {
            if (received < chunk)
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
