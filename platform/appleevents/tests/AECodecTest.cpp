/*
 * Checks descriptors and frames mainly by round trip: a value is encoded, decoded and compared
 * with what was sent. Hand-written hex covers what the encoder would not produce, and the decoder
 * has to refuse it. The descriptor tests come first, then the frame tests, which add the length
 * prefix, the return id and several frames in one stream. Tests share no state beyond the helpers,
 * so they can run in any order. ASSERT guards steps that later lines rely on, such as the kind of
 * frame decoded, while EXPECT lets the remaining cases of a table run.
 */
#include "platform/appleevents/AECodec.h"

#include "platform/appleevents/AEDescription.h"
#include "platform/appleevents/AEFrame.h"
#include "platform/appleevents/tests/AETestSupport.h"

#include <gtest/gtest.h>

namespace {

using aetest::nestedLists;
using aetest::withLength;

// Builds a record of int32 fields whose keys are consecutive numbers from k000 on, so no two are
// alike. With repeatFirstKey a copy of the first field is added at the far end: recordOf(40, true)
// has 41 fields, and the duplicate lies 40 places from its twin. Needs at least one field when
// repeating, as front() of an empty list is undefined.
AEDesc recordOf(int fieldCount, bool repeatFirstKey)
{
    AERecordFields fields;
    for (int i = 0; i < fieldCount; ++i)
        fields.push_back({ FourCC("k000") + FourCharCode(i), AEDesc::int32(i) });
    if (repeatFirstKey)
        fields.push_back(fields.front());
    return AEDesc(typeAERecord, std::move(fields)); // the raw constructor keeps duplicates
}

TEST(AECodec, EveryKindOfDescriptorSurvivesTheWire)
{
    const AEDesc wired = *ae::decodeDesc(ae::encodeDesc(AEDesc::text("kept as UTF-8")));
    const AEDesc descs[] = {
        aetest::everyKindOfDesc(),
        nestedLists(ae::kMaxNesting),
        recordOf(40, false),
        AEDesc(FourCC("cust"), AEDescList { AEDesc::int32(1) }), // an unknown type may be a list
        // Lists whose items share their type and shape.
        AEDesc::list({ AEDesc::int32(-1), AEDesc::int32(7) }),
        AEDesc::list({ AEDesc::int64(1LL << 40), AEDesc::int64(-5) }),
        AEDesc::list({ AEDesc::real(0.5), AEDesc::real(-1e300), AEDesc::real(72) }),
        AEDesc::list({ AEDesc::enumerated(FourCC("lmis")), AEDesc::enumerated(FourCC("lnok")) }),
        AEDesc::list({ AEDesc::text(""), wired, AEDesc::text("Gr\u00FC\u00DFe") }),
        AEDesc::list({ AEDesc::fileURL("/a/b.tif"), AEDesc::fileURL("/c.psd") }),
        AEDesc::list({ AEDesc(typeKernelProcessID, QByteArray("\1\2")),
            AEDesc(typeKernelProcessID, QByteArray()) }),
        AEDesc(FourCC("cust"), AEDescList { AEDesc::int32(1), AEDesc::int32(2) }),
        // Alike but for their type, or of a shape written item by item.
        AEDesc::list({ AEDesc::enumerated(FourCC("lmis")), AEDesc::typeCode(FourCC("lmis")) }),
        AEDesc::list({ AEDesc::boolean(true), AEDesc::boolean(false) }),
        AEDesc::list({ AEDesc(), AEDesc() }),
        AEDesc::list({ AEDesc::list({ AEDesc::real(1), AEDesc::real(2) }),
            AEDesc::list({ AEDesc::real(3), AEDesc::real(4) }) }),
    };
    // An empty optional from a failed decode compares unequal to the descriptor, so a refusal and
    // a changed value both fail here, with the descriptor named.
    for (const AEDesc& desc : descs) {
        const QByteArray bytes = ae::encodeDesc(desc);
        EXPECT_EQ(ae::decodeDesc(bytes), desc) << ae::describe(desc);
    }
    // A bulk list carries its items' type and shape once.
    AEDescList ids;
    for (int i = 0; i < 1000; ++i)
        ids.push_back(AEDesc::int32(i));
    // Type and shape of the list take 5 bytes, the count 4, type and shape of the items 5, and
    // each value 4: 4014 bytes. Written item by item, each integer would take 9 bytes and the list
    // 9009.
    EXPECT_EQ(ae::encodeDesc(AEDesc::list(ids)).size(), 5 + 4 + 5 + 1000 * 4);
}

TEST(AECodec, TextsArriveCharacterForCharacter)
{
    // U+FEFF at the start of UTF-8 is easily lost, because Qt's decoders take it for a byte-order
    // mark and drop it by default. Here it is part of the text and has to come back.
    const QChar bom(0xFEFF);
    const QString withBom = QString(bom) + QStringLiteral("Links");
    const struct {
        const char* what;
        QString sent;
        QString received;
    } cases[] = {
        { "a leading byte-order mark", withBom, withBom },
        { "two of them", QString(bom) + withBom, QString(bom) + withBom },
        { "one inside", QStringLiteral("a") + withBom, QStringLiteral("a") + withBom },
        { "nothing but one", QString(bom), QString(bom) },
        { "long ASCII, then beyond the BMP", QString(40, 'x') + QStringLiteral("\U0001F3A8"),
            QString(40, 'x') + QStringLiteral("\U0001F3A8") },
        { "lone surrogates", QString(QChar(0xD800)) + QStringLiteral("b") + QChar(0xDFFF),
            QStringLiteral("\uFFFDb\uFFFD") },
    };
    // Forty x's are five full steps of narrowAscii's eight-unit loop, so the pair beyond the BMP
    // starts just where a step would. The lone surrogates are the one case in which received
    // differs from sent: each becomes U+FFFD, and the b between them survives.
    for (const auto& c : cases) {
        // The same string travels as a text and as a file URL, which are read back through
        // different accessors, and further down as the error string of a reply.
        for (const AEDesc& sent : { AEDesc::text(c.sent), AEDesc::fileURL(c.sent) }) {
            const auto received = ae::decodeDesc(ae::encodeDesc(sent));
            ASSERT_TRUE(received) << c.what;
            EXPECT_EQ(received->type() == typeFileURL ? received->toFilePath() : received->toText(),
                c.received)
                << c.what;
        }
        const auto decoded
            = ae::decodeFrame(ae::encodeReplyFrame(1, ae::Reply::failure(-1, c.sent)));
        // std::get throws on the wrong alternative, so the kind is settled before the reply is
        // looked at.
        ASSERT_TRUE(std::holds_alternative<ae::ReplyFrame>(decoded)) << c.what;
        EXPECT_EQ(std::get<ae::ReplyFrame>(decoded).reply.errorString, c.received) << c.what;
    }
}

TEST(AECodec, DecodedTextsHoldOnToLittleMoreThanTheirFrame)
{
    const AEDesc path = AEDesc::text(QStringLiteral("/Volumes/Work/Links/picture.tif"));
    // Where the first text of the frame's answer keeps its bytes, when it keeps them.
    const auto keptBytes = [](const QByteArray& stream, qsizetype size) -> const char* {
        // Decodes just the first `size` bytes, so that a stream may hold more than the frame. The
        // pointer handed back serves to compare addresses and must not be read: a copied buffer is
        // released with `decoded` when the lambda returns.
        const auto decoded = ae::decodeFrame(stream, 0, size);
        const AEDesc& result = std::get<ae::ReplyFrame>(decoded).reply.result;
        const AEDesc& text = result.isList() ? result.items().front() : result;
        // A text descriptor holds either a converted string or its UTF-8 bytes; for the former
        // get_if gives null, which is how the caller tells them apart.
        const auto* kept = std::get_if<AEUtf8Text>(&text.value());
        return kept ? kept->bytes().data() : nullptr;
    };
    const auto isInside = [](const char* at, const QByteArray& stream) {
        return at >= stream.constData() && at < stream.constData() + stream.size();
    };
    // A small answer's text is converted at once; the texts of a large one are kept as their
    // bytes: shared with a buffer the frame fills, copied from the front of a larger one, so
    // that they do not keep the rest alive.
    const QByteArray small = ae::encodeReplyFrame(3, ae::Reply::success(path));
    const auto decoded = ae::decodeFrame(small);
    ASSERT_TRUE(std::holds_alternative<ae::ReplyFrame>(decoded));
    EXPECT_EQ(std::get<ae::ReplyFrame>(decoded).reply.result, path);
    // The path is 31 bytes, so the whole frame stays far below the 4096 from which a Reader says
    // it keeps texts.
    EXPECT_EQ(keptBytes(small, small.size()), nullptr);
    // Five hundred paths of 31 bytes, each with a 4-byte count, come to 17500 bytes, well past
    // 4096.
    const QByteArray frame
        = ae::encodeReplyFrame(4, ae::Reply::success(AEDesc::list(AEDescList(500, path))));
    EXPECT_TRUE(isInside(keptBytes(frame, frame.size()), frame));
    // The added mebibyte leaves the frame as it was but makes the buffer's capacity far more than
    // twice the frame's size, which is where keepBytes() turns from sharing to copying.
    QByteArray large = frame;
    large.append(QByteArray(1024 * 1024, '\0'));
    const char* copied = keptBytes(large, frame.size());
    // The null test matters: a converted text would also be outside the stream, and would pass for
    // a copy.
    EXPECT_TRUE(copied && !isInside(copied, large));
}

TEST(AECodec, RefusesMalformedDescriptors)
{
    // In the hex, four bytes of type and one of shape come before the data; fromHex skips the
    // spaces. Each entry breaks one rule and keeps the rest plausible, so a new entry should do
    // the same, or it may be refused for another reason than the one it names.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "nothing", QByteArray() },
        { "truncated integer", QByteArray::fromHex("6C6F6E67 02 0000") },
        { "integer type with text shape", QByteArray::fromHex("6C6F6E67 06 00000001 41") },
        { "null with data", QByteArray::fromHex("6E756C6C 02 00000001") },
        { "list type with record shape", QByteArray::fromHex("6C697374 09 00000000") },
        { "unknown shape", QByteArray::fromHex("6E756C6C 0B") },
        { "uniform list of one", QByteArray::fromHex("6C697374 0A 00000001 6C6F6E67 02 00000001") },
        { "uniform list of booleans",
            QByteArray::fromHex("6C697374 0A 00000002 626F6F6C 01 0100") },
        { "uniform list of lists",
            QByteArray::fromHex("6C697374 0A 00000002 6C697374 08 00000000 00000000") },
        { "uniform items of the wrong shape",
            QByteArray::fromHex("6C697374 0A 00000002 6C6F6E67 06 00000000 00000000") },
        { "uniform count beyond the data",
            QByteArray::fromHex("6C697374 0A 00000003 6C6F6E67 02 00000001 00000002") },
        { "uniform item cut short",
            QByteArray::fromHex("6C697374 0A 00000002 646F7562 04 0000000000000000 0000") },
        { "uniform text not UTF-8",
            QByteArray::fromHex("6C697374 0A 00000002 75746638 06 00000001 41 00000002 C328") },
        { "a uniform list where a record belongs",
            QByteArray::fromHex("7265636F 0A 00000002 6C6F6E67 02 00000001 00000002") },
        { "uniform list nested too deep",
            [] {
                // The loop writes kMaxNesting - 1 lists of one item, and the uniform list inside
                // them is number kMaxNesting. Its integers have no headers of their own, yet the
                // depth limit has to catch them as it would items written singly.
                QByteArray bytes;
                for (int level = 1; level < ae::kMaxNesting; ++level)
                    bytes += QByteArray::fromHex("6C697374 08 00000001");
                return bytes
                    + QByteArray::fromHex("6C697374 0A 00000002 6C6F6E67 02 00000001 00000002");
            }() },
        { "boolean neither 0 nor 1", QByteArray::fromHex("626F6F6C 01 02") },
        { "broken UTF-8", QByteArray::fromHex("75746638 06 00000002 C328") },
        { "overlong UTF-8", QByteArray::fromHex("75746638 06 00000002 C0AF") },
        { "UTF-8 surrogate", QByteArray::fromHex("75746638 06 00000003 EDA080") },
        { "beyond U+10FFFF", QByteArray::fromHex("75746638 06 00000004 F4908080") },
        { "UTF-8 cut short", QByteArray::fromHex("75746638 06 00000002 E282") },
        { "text longer than the data", QByteArray::fromHex("75746638 06 00000005 4142") },
        { "count beyond the data", QByteArray::fromHex("6C697374 08 FFFFFFFF 6E756C6C00") },
        { "missing list item", QByteArray::fromHex("6C697374 08 00000002 6E756C6C00") },
        { "repeated record key",
            QByteArray::fromHex("7265636F 09 00000002 6B657931 6E756C6C00 6B657931 6E756C6C00") },
        { "repeated key in a long record", ae::encodeDesc(recordOf(40, true)) },
        { "trailing byte", QByteArray::fromHex("6E756C6C 00 00") },
        { "nested too deep", ae::encodeDesc(nestedLists(ae::kMaxNesting + 1)) },
    };
    // Decoding has to answer with an empty optional for each entry; the label tells which one was
    // accepted.
    for (const auto& c : cases)
        EXPECT_FALSE(ae::decodeDesc(c.bytes)) << c.what;
}

TEST(AEFrame, EventsAndRepliesSurviveTheWire)
{
    // One event carries a second parameter beside its direct object, while the other below has
    // none, a negative return id and no wish for a reply. Between them they cover both values of
    // the flag and both signs of the id.
    AppleEvent event = aetest::testEvent(aetest::kEcho, aetest::everyKindOfDesc());
    event.putParam(keyAERequestedType, AEDesc::typeCode(typeAEList));
    const ae::EventFrame events[]
        = { { 12, true, event }, { -5, false, AppleEvent(kAECoreSuite, kAEGetData) } };
    for (const ae::EventFrame& sent : events) {
        const auto decoded
            = ae::decodeFrame(ae::encodeEventFrame(sent.returnID, sent.wantsReply, sent.event));
        const auto* frame = std::get_if<ae::EventFrame>(&decoded);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->returnID, sent.returnID);
        EXPECT_EQ(frame->wantsReply, sent.wantsReply);
        EXPECT_EQ(frame->event, sent.event);
    }
    // The failure has a positive error number and a dash outside ASCII in its message, so both the
    // number and the UTF-8 of the error string are put to the test.
    const ae::ReplyFrame replies[] = {
        { 12, ae::Reply::success(aetest::everyKindOfDesc()) },
        { 13,
            ae::Reply::failure(
                30486, QStringLiteral("Document globals not loaded \u2014 try again.")) },
    };
    for (const ae::ReplyFrame& sent : replies) {
        const auto decoded = ae::decodeFrame(ae::encodeReplyFrame(sent.returnID, sent.reply));
        const auto* frame = std::get_if<ae::ReplyFrame>(&decoded);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->returnID, sent.returnID);
        EXPECT_EQ(frame->reply, sent.reply);
    }
}

TEST(AEFrame, FramesAppendedToOneStreamReadOneAfterAnother)
{
    const AppleEvent echo = aetest::testEvent(aetest::kEcho, AEDesc::text("one"));
    QByteArray stream;
    ASSERT_TRUE(ae::appendEventFrame(stream, 1, true, echo));
    // Kept to compare with after the refused append; as Qt shares data until it is written to, the
    // next change to stream leaves this copy alone.
    const QByteArray first = stream;
    AppleEvent huge(kAECoreSuite, kAEGetData);
    // The blob alone is as large as a whole frame body may be, so the event's own fields push it
    // over the limit. Its contents do not matter and are left unset.
    huge.putParam(keyDirectObject,
        AEDesc(FourCC("blob"), QByteArray(ae::kMaxFrameBodySize, Qt::Uninitialized)));
    EXPECT_FALSE(ae::appendEventFrame(stream, 2, true, huge));
    EXPECT_EQ(stream, first); // a frame too large leaves nothing behind
    const ae::Reply reply = ae::Reply::success(AEDesc::int32(3));
    // The reply follows straight after frame 1. Had the refused frame 2 left any bytes, the second
    // decode below would begin in the middle of them.
    ASSERT_TRUE(ae::appendReplyFrame(stream, 3, reply));

    // Measures the first frame alone although another follows; its size is then the offset at
    // which the second begins, and what remains is that frame's length.
    const ae::FrameExtent extent = ae::frameExtent(stream);
    ASSERT_EQ(extent.status, ae::FrameExtent::complete);
    const auto event = ae::decodeFrame(stream, 0, extent.size);
    ASSERT_TRUE(std::holds_alternative<ae::EventFrame>(event));
    EXPECT_EQ(std::get<ae::EventFrame>(event).event, echo);
    const auto replied = ae::decodeFrame(stream, extent.size, stream.size() - extent.size);
    ASSERT_TRUE(std::holds_alternative<ae::ReplyFrame>(replied));
    EXPECT_EQ(std::get<ae::ReplyFrame>(replied).returnID, 3);
    EXPECT_EQ(std::get<ae::ReplyFrame>(replied).reply, reply);
}

TEST(AEFrame, MeasuresFramesAndRefusesImplausibleLengths)
{
    using Extent = ae::FrameExtent;
    // The first four bytes count those after them. Seven is the least accepted: version, kind and
    // flag at one byte each and a return id of four. Six is therefore invalid even though its
    // bytes are there, and the last two entries are refused on the length alone, with no body to
    // wait for.
    const struct {
        QByteArray stream;
        Extent::Status status;
    } cases[] = {
        { QByteArray::fromHex("000000"), Extent::incomplete },
        { QByteArray::fromHex("00000007 01010000"), Extent::incomplete },
        { QByteArray::fromHex("00000007 01010000000001"), Extent::complete },
        { QByteArray::fromHex("00000007 0101000000000100"), Extent::complete },
        { QByteArray::fromHex("00000006 010100000000"), Extent::invalid },
        { QByteArray::fromHex("04000001"), Extent::invalid },
        { QByteArray::fromHex("FFFFFFFF"), Extent::invalid },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ae::frameExtent(c.stream).status, c.status) << c.stream.toHex().constData();
    // Four bytes of length and seven of body make 11; the twelfth byte in the stream belongs to
    // whatever comes next.
    EXPECT_EQ(ae::frameExtent(QByteArray::fromHex("00000007 0101000000000100")).size, 11);

    AppleEvent huge(kAECoreSuite, kAEGetData);
    huge.putParam(keyDirectObject,
        AEDesc(FourCC("blob"), QByteArray(ae::kMaxFrameBodySize, Qt::Uninitialized)));
    // The encoder that returns a new buffer reports a frame too large by an empty one.
    EXPECT_TRUE(ae::encodeEventFrame(1, true, huge).isEmpty());
    // A text whose worst-case UTF-8 would not fit, but whose real one does, still goes.
    AppleEvent longText(kAECoreSuite, kAEGetData);
    // One letter more than a third of the limit takes the three-bytes-a-unit estimate just over
    // it, while the text itself fills about a third. With a limit of 100 that would be 34 letters:
    // estimated at 102 bytes, really 34.
    longText.putParam(keyDirectObject, AEDesc::text(QString(ae::kMaxFrameBodySize / 3 + 1, 'a')));
    const auto decoded = ae::decodeFrame(ae::encodeEventFrame(2, true, longText));
    ASSERT_TRUE(std::holds_alternative<ae::EventFrame>(decoded));
    EXPECT_EQ(std::get<ae::EventFrame>(decoded).event, longText);
}

TEST(AEFrame, RefusesMalformedFramesNamingTheReturnIDWhenSound)
{
    // A sound frame to damage. After the four length bytes, offset 4 holds the version, 5 the kind
    // and 6 the flags, and the two letters of the text are its last bytes.
    const QByteArray echo
        = ae::encodeEventFrame(7, true, aetest::testEvent(aetest::kEcho, AEDesc::text("AB")));
    // Overwrites bytes in a copy of the frame, with a negative position counted from the end: -2
    // puts C3 28 in place of AB. As many bytes go in as come out, so the length field stays right
    // and the damage is the only fault.
    const auto patched = [&](qsizetype at, const char* hex) {
        QByteArray frame = echo;
        const QByteArray bytes = QByteArray::fromHex(hex);
        frame.replace(at < 0 ? frame.size() + at : at, bytes.size(), bytes);
        return frame;
    };
    // An error names return id 7 once the frame's header has proved sound, so that it can be
    // matched to its event. With a wrong version, kind, flag or length the id is not to be relied
    // on and is left empty.
    const struct {
        const char* what;
        QByteArray frame;
        std::optional<std::int32_t> returnID;
    } cases[] = {
        { "unknown version", patched(4, "02"), std::nullopt },
        { "unknown kind", patched(5, "03"), std::nullopt },
        { "unknown flag", patched(6, "80"), std::nullopt },
        { "length beyond the frame", withLength(echo.mid(4)).append('\0'), std::nullopt },
        { "text not UTF-8", patched(-2, "C328"), 7 },
        { "parameters not a record",
            withLength(
                QByteArray::fromHex("010100 00000007 74657374 6563686F 6C6F6E67 02 00000001")),
            7 },
        { "byte after the parameters", withLength(echo.mid(4) + QByteArray(1, '\0')), 7 },
        { "event cut short", withLength(QByteArray::fromHex("010100 00000007 7465")), 7 },
        { "error string not UTF-8",
            withLength(QByteArray::fromHex("010200 00000007 00000000 00000002 C328 6E756C6C00")),
            7 },
    };
    for (const auto& c : cases) {
        const auto decoded = ae::decodeFrame(c.frame);
        const auto* error = std::get_if<ae::FrameError>(&decoded);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->error, errAECorruptData) << c.what;
        // Compares optionals, so a missing id where 7 is due fails just as an id does where none
        // should be named.
        EXPECT_EQ(error->returnID, c.returnID) << c.what;
    }
}

} // namespace
