#pragma once

// Sends to a running application through its socket file. The connection is made on the
// first send and kept; callers on several threads take turns, so frames never interleave and
// each caller reads the reply bearing its own return id. An application that is not there
// answers procNotFound, a connection lost during a send connectionInvalid, a slow one
// errAETimeout (its late reply is recognised by its return id and dropped), a malformed
// reply errAECorruptData.

#include "platform/appleevents/Target.h"
#include "platform/appleevents/UnixSocket.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace ae {

class SocketTarget final : public Target {
public:
    explicit SocketTarget(const QString& socketPath);

    QString socketPath() const { return socketPath_; }
    // The time-out includes waiting for other callers' sends to finish.
    Reply send(const AppleEvent& event, std::chrono::milliseconds timeout = kDefaultTimeout,
        SendMode mode = SendMode::waitReply) override;
    // The events' frames go out together; the replies are read in order.
    std::vector<Reply> sendAll(const std::vector<AppleEvent>& events,
        std::chrono::milliseconds timeout = kDefaultTimeout) override;
    // Each reply handed as it is read off the socket.
    std::vector<Reply> sendAllTaking(const std::vector<AppleEvent>& events,
        std::chrono::milliseconds timeout, const ReplyTaker& take) override;

private:
    std::vector<Reply> exchange(std::span<const AppleEvent> events,
        std::chrono::milliseconds timeout, SendMode mode, const ReplyTaker* take = nullptr);
    std::int32_t nextReturnID();
    bool takeTurn(std::chrono::steady_clock::time_point deadline);
    void endTurn();
    OSErr connect(std::chrono::steady_clock::time_point deadline);
    void disconnect();
    void discardIfClosed();
    // The reply at the front of what has arrived, when it is there whole: the one to the event
    // `returnID` (put into `reply`), another (dropped), or something that is no reply.
    enum class Taken { nothing, reply, other, corrupt };
    Taken takeReply(std::int32_t returnID, Reply& reply);
    // Reads what has arrived, at least `wanted` bytes' room at a time (the rest of the frame
    // at the front; of a large one, no more).
    enum class Inflow { open, closed };
    Inflow receive(qsizetype wanted);

    const QString socketPath_;
    const QByteArray encodedPath_;
    // One caller at a time owns the connection; the others wait for their turn.
    std::mutex turnMutex_;
    std::condition_variable turnEnded_;
    bool turnTaken_ = false;
    SocketHandle socket_;
    QByteArray input_;
    std::int32_t lastReturnID_ = 0;
};

} // namespace ae
