#pragma once

// Frames of the socket transport: a big-endian 32-bit length, then the body: version, kind,
// flags, return id, and the event (class, id, parameter record) or the reply (error number,
// error string, result). The return id pairs a reply with its event, so a reply that arrives
// after its sender gave up is never taken for the answer to a later event.

#include "platform/appleevents/AppleEvent.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <variant>

namespace ae {

inline constexpr qsizetype kMaxFrameBodySize = 64 * 1024 * 1024;

struct EventFrame {
    std::int32_t returnID = 0;
    bool wantsReply = true;
    AppleEvent event;
};

struct ReplyFrame {
    std::int32_t returnID = 0;
    Reply reply;
};

// The whole frame, length included; empty when the body would exceed kMaxFrameBodySize.
QByteArray encodeEventFrame(std::int32_t returnID, bool wantsReply, const AppleEvent& event);
QByteArray encodeReplyFrame(std::int32_t returnID, const Reply& reply);
// The same appended to the frames `stream` holds, so that many small frames go out as one
// buffer; false, leaving `stream` as it was, when the body would exceed kMaxFrameBodySize.
bool appendEventFrame(
    QByteArray& stream, std::int32_t returnID, bool wantsReply, const AppleEvent& event);
bool appendReplyFrame(QByteArray& stream, std::int32_t returnID, const Reply& reply);

// How much of a byte stream the frame at its front takes.
struct FrameExtent {
    enum Status { incomplete, complete, invalid };
    Status status = incomplete;
    qsizetype size = 0; // of the whole frame once its length is known
};
FrameExtent frameExtent(QByteArrayView stream);

// A frame that could not be read; the return id when the header was sound, so the sender can
// be told.
struct FrameError {
    OSErr error = errAECorruptData;
    std::optional<std::int32_t> returnID;
    bool wantsReply = false;
};

// The frame of `size` bytes at `offset` in `stream`, as measured by frameExtent. Its texts
// may share the stream's storage (see wire::Reader::utf8Text).
std::variant<EventFrame, ReplyFrame, FrameError> decodeFrame(
    const QByteArray& stream, qsizetype offset, qsizetype size);
// `frame` is one whole frame.
std::variant<EventFrame, ReplyFrame, FrameError> decodeFrame(const QByteArray& frame);

} // namespace ae
