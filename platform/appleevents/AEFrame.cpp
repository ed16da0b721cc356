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

QByteArray allocateFrame(qsizetype bodySize)
{
    if (bodySize > kMaxFrameBodySize)
        return {};
    QByteArray frame(kLengthSize + bodySize, Qt::Uninitialized);
    qToBigEndian(std::uint32_t(bodySize), frame.data());
    return frame;
}

void writeHead(wire::Writer& out, std::uint8_t kind, std::uint8_t flags, std::int32_t returnID)
{
    out.u8(kVersion);
    out.u8(kind);
    out.u8(flags);
    out.u32(std::uint32_t(returnID));
}

} // namespace

QByteArray encodeEventFrame(std::int32_t returnID, bool wantsReply, const AppleEvent& event)
{
    QByteArray bytes = allocateFrame(kHeadSize + 8 + encodedSize(event.params()));
    if (bytes.isEmpty())
        return bytes;
    wire::Writer out(bytes.data() + kLengthSize);
    writeHead(out, kEventKind, wantsReply ? 0 : kNoReplyFlag, returnID);
    out.u32(event.eventClass());
    out.u32(event.eventID());
    writeDesc(out, event.params());
    return bytes;
}

QByteArray encodeReplyFrame(std::int32_t returnID, const Reply& reply)
{
    QByteArray bytes = allocateFrame(
        kHeadSize + 4 + 4 + wire::utf8Length(reply.errorString) + encodedSize(reply.result));
    if (bytes.isEmpty())
        return bytes;
    wire::Writer out(bytes.data() + kLengthSize);
    writeHead(out, kReplyKind, 0, returnID);
    out.u32(std::uint32_t(reply.errorNumber));
    out.text(reply.errorString);
    writeDesc(out, reply.result);
    return bytes;
}

FrameExtent frameExtent(QByteArrayView stream)
{
    if (stream.size() < kLengthSize)
        return {};
    const auto bodySize = qsizetype(qFromBigEndian<std::uint32_t>(stream.data()));
    if (bodySize < kHeadSize || bodySize > kMaxFrameBodySize)
        return { FrameExtent::invalid, 0 };
    const qsizetype size = kLengthSize + bodySize;
    return { stream.size() >= size ? FrameExtent::complete : FrameExtent::incomplete, size };
}

std::variant<EventFrame, ReplyFrame, FrameError> decodeFrame(QByteArrayView frame)
{
    const FrameExtent extent = frameExtent(frame);
    if (extent.status != FrameExtent::complete || extent.size != frame.size())
        return FrameError {};
    wire::Reader in(frame.sliced(kLengthSize));
    std::uint8_t version = 0;
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    std::uint32_t returnID = 0;
    in.u8(version);
    in.u8(kind);
    in.u8(flags);
    in.u32(returnID);
    const bool knownKind = kind == kEventKind || kind == kReplyKind;
    if (version != kVersion || !knownKind || (flags & ~kNoReplyFlag) != 0)
        return FrameError {};
    const bool wantsReply = kind == kEventKind && !(flags & kNoReplyFlag);
    const FrameError corrupt { errAECorruptData, std::int32_t(returnID), wantsReply };

    if (kind == kEventKind) {
        std::uint32_t eventClass = 0;
        std::uint32_t eventID = 0;
        AEDesc params;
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
