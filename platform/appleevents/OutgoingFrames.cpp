/*
 * Keeps a queue of frames plus a position inside the front one, so that a partial write resumes at
 * the byte where the socket stopped. push() adds at the tail and sendSome() takes from the head.
 * pending_ stays equal to the queued bytes less those already written of the front frame. Nothing
 * here locks, so threads that share a queue need a mutex of their own.
 */
#include "platform/appleevents/OutgoingFrames.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

namespace ae {

namespace {

constexpr std::size_t kMaxGather = 64; // frames per system call, well under IOV_MAX

} // namespace

void OutgoingFrames::push(QByteArray frame)
{
    // An empty frame alone in the queue would never be popped: sendmsg() would return 0 and
    // sendSome() would loop for ever.
    if (frame.isEmpty())
        return;
    pending_ += frame.size();
    frames_.push_back(std::move(frame));
}

void OutgoingFrames::clear()
{
    frames_.clear();
    writtenOfFront_ = 0;
    pending_ = 0;
}

OutgoingFrames::Sent OutgoingFrames::sendSome(int fd)
{
    while (!frames_.empty()) {
        iovec parts[kMaxGather];
        const std::size_t count = std::min(frames_.size(), kMaxGather);
        for (std::size_t i = 0; i < count; ++i) {
            const qsizetype skip = i == 0 ? writtenOfFront_ : 0;
            parts[i] = { const_cast<char*>(frames_[i].constData()) + skip,
                std::size_t(frames_[i].size() - skip) };
        }
        msghdr message {};
        message.msg_iov = parts;
        message.msg_iovlen = count;
        ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Sent::blocked : Sent::failed;
        }
        pending_ -= sent;
        // With frames of 10 and 20 bytes and 15 sent, the first is popped and writtenOfFront_
        // becomes 5.
        while (sent > 0) {
            const qsizetype left = frames_.front().size() - writtenOfFront_;
            if (sent < left) {
                writtenOfFront_ += sent;
                break;
            }
            sent -= left;
            frames_.pop_front();
            writtenOfFront_ = 0;
        }
    }
    return Sent::all;
}

} // namespace ae
