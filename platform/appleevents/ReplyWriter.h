#pragma once

// Writes one client's reply frames in order. A frame goes out at once from the caller's
// thread when the socket takes it; what the socket cannot take yet is written by a thread
// of the writer's own, so the caller goes on answering events while a large reply drains to
// a client that reads it as it arrives. The thread starts the first time a frame waits.

#include "platform/appleevents/OutgoingFrames.h"
#include "platform/appleevents/UnixSocket.h"

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ae {

class ReplyWriter {
public:
    // Frames waiting beyond this many bytes mean a client that reads slowly: hasRoom() turns
    // false so no more of its events are answered until the frames drain.
    static constexpr qsizetype kMaxWaitingBytes = 16 * 1024 * 1024;

    // The callbacks run on the writer's thread: `roomMade` once the waiting frames have
    // drained below the bound after reaching it, `failed` when the connection is found gone.
    // The socket outlives the writer.
    ReplyWriter(int fd, std::function<void()> roomMade, std::function<void()> failed);
    // Stops the thread; frames not written are dropped.
    ~ReplyWriter();
    ReplyWriter(const ReplyWriter&) = delete;
    ReplyWriter& operator=(const ReplyWriter&) = delete;

    // Queues the frame after those waiting; false once the connection has failed.
    bool write(QByteArray frame);
    bool hasRoom() const;

private:
    void run();
    void wake();

    const int fd_;
    const SocketHandle wakeUp_; // an eventfd that ends the thread's wait for the socket
    const std::function<void()> roomMade_;
    const std::function<void()> failed_;

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    OutgoingFrames frames_;
    bool hasFailed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace ae
