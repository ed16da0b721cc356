/*
 * Turns events and replies into length-prefixed frames and back. Both append functions go through
 * writeFrame, which puts the same head before either kind of body, and the encode functions run
 * them on an empty buffer. A receiver first calls frameExtent on the bytes it has gathered; once
 * the frame is complete, decodeFrame takes exactly that offset and size. What decodeFrame returns
 * tells an unreadable head, which gives no return id, from a damaged body, whose sender can still
 * be named.
 */
#include "platform/appleevents/AEFrame.h"

#include "platform/appleevents/AECodec.h"
#include "platform/appleevents/WireFormat.h"

#include <QtEndian>

namespace ae {

namespace {

constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kEventKind = 1;
constexpr std::uint8_t kReplyKind = 2;
constexpr std::uint8_t kNoReplyFlag = 0x01;
constexpr qsizetype kLengthSize = 4;
constexpr qsizetype kHeadSize = 7; // version, kind, flags, return id

// Writes a frame: its length, the head and what `body` writes after it; nothing when the body
// would exceed kMaxFrameBodySize.
template <typename WriteBody>
void writeFrame(
    wire::Writer& out, std::uint8_t kind, std::uint8_t flags, std::int32_t returnID, WriteBody body)
{
    // The size of a body is known only after it has been written, so zero holds the place until
    // patchU32 fills it in. The length doesn't count its own four bytes: a body of 20 bytes makes
    // a frame of 24 and stores 20.
    out.u32(0); // the length, once known
    out.u8(kVersion);
    out.u8(kind);
    out.u8(flags);
    out.u32(std::uint32_t(returnID));
    body(out);
    out.patchU32(0, std::uint32_t(out.size() - kLengthSize));
    out.finish();
}

// The writer's limit covers the length field as well: 4 + 67,108,864 = 67,108,868 bytes.
constexpr qsizetype kFrameLimit = kLengthSize + kMaxFrameBodySize;

} // namespace

bool appendEventFrame(
    QByteArray& stream, std::int32_t returnID, bool wantsReply, const AppleEvent& event)
{
    wire::Writer out(stream, kFrameLimit);
    writeFrame(out, kEventKind, wantsReply ? 0 : kNoReplyFlag, returnID, [&](wire::Writer& body) {
        body.u32(event.eventClass());
        body.u32(event.eventID());
        writeDesc(body, event.params());
    });
    return !out.overflowed();
}

bool appendReplyFrame(QByteArray& stream, std::int32_t returnID, const Reply& reply)
{
    wire::Writer out(stream, kFrameLimit);
    writeFrame(out, kReplyKind, 0, returnID, [&](wire::Writer& body) {
        body.u32(std::uint32_t(reply.errorNumber));
        body.text(reply.errorString);
        writeDesc(body, reply.result);
    });
    return !out.overflowed();
}

QByteArray encodeEventFrame(std::int32_t returnID, bool wantsReply, const AppleEvent& event)
{
    QByteArray frame;
    // The result can be ignored: an event that is too large leaves the frame as it was, which is
    // empty, and that is how the caller learns of it.
    appendEventFrame(frame, returnID, wantsReply, event);
    frame.squeeze();
    return frame;
}

QByteArray encodeReplyFrame(std::int32_t returnID, const Reply& reply)
{
    QByteArray frame;
    appendReplyFrame(frame, returnID, reply);
    frame.squeeze();
    return frame;
}

FrameExtent frameExtent(QByteArrayView stream)
{
    // Under four bytes the length can't be read yet, so the answer is incomplete with size 0. With
    // a stored length of 20, the size is 24 and the frame stays incomplete until 24 bytes are
    // there.
    if (stream.size() < kLengthSize)
        return {};
    const auto bodySize = qsizetype(qFromBigEndian<std::uint32_t>(stream.data()));
    // Checked before waiting for more bytes, so a senseless length is refused at once and not
    // buffered for.
    if (bodySize < kHeadSize || bodySize > kMaxFrameBodySize)
        return { FrameExtent::invalid, 0 };
    const qsizetype size = kLengthSize + bodySize;
    return { stream.size() >= size ? FrameExtent::complete : FrameExtent::incomplete, size };
}

std::variant<EventFrame, ReplyFrame, FrameError> decodeFrame(const QByteArray& frame)
{
    return decodeFrame(frame, 0, frame.size());
}

std::variant<EventFrame, ReplyFrame, FrameError> decodeFrame(
    const QByteArray& stream, qsizetype offset, qsizetype size)
{
    // The range must lie within the stream, as sliced requires. It must also hold one frame and no
    // more: two frames of 24 bytes passed as one range of 48 are refused, since the extent says
    // 24.
    const FrameExtent extent = frameExtent(QByteArrayView(stream).sliced(offset, size));
    if (extent.status != FrameExtent::complete || extent.size != size)
        return FrameError {};
    wire::Reader in(stream, offset + kLengthSize, size - kLengthSize);
    std::uint8_t version = 0;
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    std::uint32_t returnID = 0;
    // These four reads need no check: frameExtent has made sure that the body holds at least the
    // seven bytes of the head.
    in.u8(version);
    in.u8(kind);
    in.u8(flags);
    in.u32(returnID);
    const bool knownKind = kind == kEventKind || kind == kReplyKind;
    if (version != kVersion || !knownKind || (flags & ~kNoReplyFlag) != 0)
        return FrameError {};
    const bool wantsReply = kind == kEventKind && !(flags & kNoReplyFlag);
    // From here on the head is sound, so errors carry the return id. wantsReply is false for a
    // damaged reply, so it is never marked as needing an answer.
    const FrameError corrupt { errAECorruptData, std::int32_t(returnID), wantsReply };

    if (kind == kEventKind) {
        std::uint32_t eventClass = 0;
        std::uint32_t eventID = 0;
        AEDesc params;
        // The AppleEvent constructor would quietly replace anything but a record with no
        // parameters, so a wrong type is reported here. Bytes left over after the record also make
        // the frame corrupt.
        if (!in.u32(eventClass) || !in.u32(eventID) || !readDesc(in, params)
            || params.type() != typeAERecord || in.remaining() != 0)
            return corrupt;
        return EventFrame { std::int32_t(returnID), wantsReply,
            AppleEvent(eventClass, eventID, std::move(params)) };
    }
    std::uint32_t errorNumber = 0;
    Reply reply;
    if (!in.u32(errorNumber) || !in.text(reply.errorString) || !readDesc(in, reply.result)
        || in.remaining() != 0)
        return corrupt;
    reply.errorNumber = std::int32_t(errorNumber);
    return ReplyFrame { std::int32_t(returnID), std::move(reply) };
}

} // namespace ae
