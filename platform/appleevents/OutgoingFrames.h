#pragma once

// Frames waiting to go out on a socket, written in order with gather writes: many frames
// leave in one system call and none is copied into another buffer first.

#include <QByteArray>

#include <deque>

namespace ae {

class OutgoingFrames {
public:
    void push(QByteArray frame);
    bool empty() const { return frames_.empty(); }
    // The bytes not yet written.
    qsizetype pendingBytes() const { return pending_; }
    void clear();

    enum class Sent {
        all, // nothing left to write
        blocked, // the socket takes no more for now
        failed, // the connection is gone (errno says why)
    };
    // Writes as much as the socket takes without waiting.
    Sent sendSome(int fd);

private:
    std::deque<QByteArray> frames_;
    qsizetype writtenOfFront_ = 0;
    qsizetype pending_ = 0;
};

} // namespace ae
