#pragma once

// Writes one client's replies in the order of their events. A small reply is encoded and
// written from the caller's thread when the socket takes it: at once, or, while the caller
// has more of the client's events to answer, together with the replies to them (flush()
// writes what waits), so a client that sends many events at once gets their replies in a few
// writes. A bulk reply (a list of
// many items) is handed to a thread of the writer's own, which encodes it, writes it and
// frees it while the caller goes on with the next event; the same thread writes whatever the
// socket could not take yet, as the client reads. The thread starts the first time it has
// work.

#include "platform/appleevents/AppleEvent.h"
#include "platform/appleevents/OutgoingFrames.h"
#include "platform/appleevents/UnixSocket.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ae {

class ReplyWriter {
public:
    // Beyond this many bytes of frames, or replies, waiting, the client reads slowly:
    // hasRoom() turns false so that no more of its events are answered until they drain.
    static constexpr qsizetype kMaxWaitingBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxWaitingReplies = 32;
    static constexpr qsizetype kCoalescedBytes = 64 * 1024;

    // The callbacks run on the writer's thread: `roomMade` once what waits has drained below
    // the bounds after reaching them, `failed` when the connection is found gone. The socket
    // outlives the writer.
    ReplyWriter(int fd, std::function<void()> roomMade, std::function<void()> failed);
    // Stops the thread; what is not written is dropped.
    ~ReplyWriter();
    ReplyWriter(const ReplyWriter&) = delete;
    ReplyWriter& operator=(const ReplyWriter&) = delete;

    // Queues the reply to the event `returnID` after those waiting; false once the
    // connection has failed. Called from one thread, the one answering the events. With
    // `moreToAnswer` a small reply may wait for the next ones, up to kCoalescedBytes.
    bool write(std::int32_t returnID, Reply reply, bool moreToAnswer = false);
    // Writes the small replies that wait; false once the connection has failed.
    bool flush();
    bool hasRoom() const;

private:
    struct Job {
        std::int32_t returnID = 0;
        Reply reply;
    };
    bool isFull() const; // with the mutex held
    // With the mutex held: the replies coalesced so far go after the frames that wait, and
    // with them from the caller's thread unless the thread writes already.
    void queueCoalesced();
    bool sendCoalesced(std::unique_lock<std::mutex>& lock);
    bool send(std::unique_lock<std::mutex>& lock); // what waits, from the caller's thread
    void start(std::unique_lock<std::mutex>& lock);
    void run();
    void fail(std::unique_lock<std::mutex>& lock);
    void wake();

    const int fd_;
    const SocketHandle wakeUp_; // an eventfd that ends the thread's wait for the socket
    const std::function<void()> roomMade_;
    const std::function<void()> failed_;

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_; // bulk replies to encode, after which come frames_
    OutgoingFrames frames_; // encoded, to write
    // Small replies waiting for the next ones or flush(), one after the other in one buffer;
    // only the caller's thread touches it.
    QByteArray coalesced_;
    bool encoding_ = false; // the thread encodes the front job, taken out of jobs_
    bool hasFailed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace ae
