// The socket transport's own promises: a private socket file, clear answers for applications
// that are gone or misbehave, and a server that survives malformed input from one client.

#include "platform/appleevents/AECodec.h"
#include "platform/appleevents/AEFrame.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/appleevents/UnixSocket.h"
#include "platform/appleevents/tests/AETestSupport.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using aetest::testEvent;
using aetest::withLength;

const AEEventID kQuit = FourCC("quit"); // the application goes away while answering

// The handle comes back empty when the path does not fit a socket address or nobody accepts at it,
// so callers can test it before they write.
ae::SocketHandle connectTo(const QString& path)
{
    const auto address = ae::socketAddress(QFile::encodeName(path));
    ae::SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address
        || ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address)
            != 0)
        return {};
    // The limit applies to each recv. It lets hear() report silence after two seconds without a
    // byte, where a server that neither answers nor hangs up would otherwise block the test for
    // good.
    const timeval limit { 2, 0 };
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return socket;
}

// Binding creates the socket file, and closing the returned handle leaves that file in place. A
// second bind at the same path therefore fails and gives an empty handle. Once this returns,
// clients can connect even before anyone calls accept, because the kernel queues them.
ae::SocketHandle listenAt(const QString& path)
{
    const auto address = ae::socketAddress(QFile::encodeName(path));
    ae::SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address
        || ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0
        || ::listen(socket.get(), 4) != 0)
        return {};
    return socket;
}

// One send may take only part of the bytes, hence the loop. A failed send ends it without a word,
// since the server may rightly hang up halfway through malformed input; the tests judge by what
// they hear afterwards.
void writeAll(const ae::SocketHandle& socket, const QByteArray& bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it
        // SIGPIPE would end the whole test process.
        const ssize_t n = ::send(
            socket.get(), bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// What a raw connection hears back: a frame, the end of the connection, or silence.
struct Heard {
    enum { frame, closed, silence } what;
    QByteArray bytes;
};

// Collects bytes until they hold one complete frame and returns just that frame; bytes read beyond
// it are dropped, so a caller learns about the first answer only. A connection that ends in the
// middle of a frame counts as closed, and the partial bytes are not returned.
Heard hear(const ae::SocketHandle& socket)
{
    QByteArray stream;
    for (;;) {
        const ae::FrameExtent extent = ae::frameExtent(stream);
        if (extent.status == ae::FrameExtent::complete)
            return { Heard::frame, stream.first(extent.size) };
        char chunk[4096];
        const ssize_t n = ::recv(socket.get(), chunk, sizeof chunk, 0);
        if (n == 0)
            return { Heard::closed, {} };
        // A time-out lands here, and so does any other receive error, such as a connection reset.
        if (n < 0)
            return { Heard::silence, {} };
        stream.append(chunk, n);
    }
}

// An application that reads one event and answers with whatever bytes `answer` makes for the
// event's return id, then quits.
class FakeApplication {
public:
    // The listener is bound before the thread starts and before the constructor returns, so a
    // target made right afterwards finds something to connect to, however late the thread gets to
    // run.
    FakeApplication(const QString& path, std::function<QByteArray(std::int32_t)> answer)
        : listener_(listenAt(path))
        , thread_([this, answer = std::move(answer)] { serve(answer); })
    {
    }
    // The join comes before the members are destroyed, so serve() never sees a closed listener. It
    // can take seconds if nobody connects, but the limits in serve() keep it from waiting forever.
    ~FakeApplication() { thread_.join(); }

private:
    // Returning closes the client's connection, and that is how the sender sees the application
    // quit. An empty answer writes nothing, so the sender sees only the close.
    void serve(const std::function<QByteArray(std::int32_t)>& answer)
    {
        // Waiting in poll instead of accept bounds the wait to 5 s, so the destructor's join ends
        // even when a failing test never connects.
        pollfd wait { listener_.get(), POLLIN, 0 };
        if (::poll(&wait, 1, 5000) != 1)
            return;
        const ae::SocketHandle client(::accept(listener_.get(), nullptr, nullptr));
        const timeval limit { 5, 0 };
        ::setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        const Heard event = hear(client);
        if (event.what != Heard::frame)
            return;
        const auto decoded = ae::decodeFrame(event.bytes);
        if (const auto* frame = std::get_if<ae::EventFrame>(&decoded))
            writeAll(client, answer(frame->returnID));
    }

    // Must stay declared before thread_: members are initialised in declaration order, and the
    // thread uses the listener at once.
    ae::SocketHandle listener_;
    std::thread thread_;
};

class SocketTransport : public ::testing::Test {
protected:
    // The quit handler closes the server while the event that called it is still unanswered, so
    // the success it returns has no connection left to travel on.
    SocketTransport()
        : host_([](ae::HandlerTable& table, ae::SocketServer& server) {
            table.install(aetest::kTestSuite, kQuit, [&server](const AppleEvent&) {
                server.close();
                return ae::Reply::success();
            });
        })
    {
    }

    // Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function that
    // returns void. Can be called again after closeServer() to play a restarted application.
    QString listen(const QString& name = QStringLiteral("Host.sock"))
    {
        EXPECT_EQ(host_.listen(folder_.path(), name), noErr);
        return host_.socketPath();
    }

    // Declared before host_ and so destroyed after it: the folder with the socket file is still
    // there while the host shuts down.
    testsupport::FixtureTree folder_;
    aetest::HostThread host_;
};

bool answersEcho(ae::Target& target)
{
    return target.send(testEvent(aetest::kEcho, AEDesc::text("hello")), 5s)
        == ae::Reply::success(AEDesc::text("hello"));
}

TEST_F(SocketTransport, TheSocketFileIsPrivateAndGoesWithTheServer)
{
    const QString path = listen();
    EXPECT_EQ(path, folder_.path("Host.sock"));
    struct stat info { };
    // lstat describes the path itself and would not follow a symbolic link to a socket elsewhere.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    host_.closeServer();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(host_.socketPath().isEmpty());
}

TEST_F(SocketTransport, ListeningRefusesBadNamesAndTakenPlaces)
{
    // An ordinary file and a second, running host take two of the names tried below.
    folder_.add("Taken", "keep me");
    aetest::HostThread live;
    ASSERT_EQ(live.listen(folder_.path(), "Live.sock"), noErr);
    // The name of 120 letters would do for an ordinary file, but a Unix socket address on Linux
    // holds 108 bytes for the whole path, so it fits in no folder.
    const struct {
        QString folder;
        QString name;
        OSErr error;
    } cases[] = {
        { folder_.path(), "", bdNamErr },
        { folder_.path(), ".", bdNamErr },
        { folder_.path(), "..", bdNamErr },
        { folder_.path(), "Sub/Host.sock", bdNamErr },
        { folder_.path(), QString(120, 'n'), bdNamErr },
        { folder_.path("missing"), "Host.sock", dirNFErr },
        { folder_.path(), "Taken", dupFNErr },
        { folder_.path(), "Live.sock", dupFNErr },
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_.listen(c.folder, c.name), c.error) << c.name.toStdString();
    // A refusal must leave what it found: the file keeps its text, and the running host can still
    // be reached through its own socket file.
    QFile taken(folder_.path("Taken"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "keep me");
    ae::SocketTarget stillLive(live.socketPath());
    EXPECT_TRUE(answersEcho(stillLive));

    ae::HandlerTable table;
    ae::SocketServer server(table);
    OSErr fromAnotherThread = noErr;
    // The server was made on this thread, and listening from a different one is refused. The join
    // comes before the result is read, so the two threads do not race for it.
    std::thread([&] { fromAnotherThread = server.listen(folder_.path(), "Other.sock"); }).join();
    EXPECT_EQ(fromAnotherThread, paramErr);
}

// The counterpart of the Live.sock case above: the place is taken by a socket file again, but no
// process listens behind it, so listening succeeds instead of giving dupFNErr.
TEST_F(SocketTransport, ASocketLeftByAnEndedProcessIsReplaced)
{
    const QString path = folder_.path("Host.sock");
    {
        listenAt(path);
    } // bound and closed without removing the file
    // Without the leftover file the rest of the test would prove nothing.
    ASSERT_TRUE(QFile::exists(path));
    listen();
    ae::SocketTarget target(path);
    EXPECT_TRUE(answersEcho(target));
}

TEST_F(SocketTransport, ApplicationsThatAreGoneAnswerProcNotFound)
{
    folder_.add("NotASocket", "text");
    // A path with no file and a path with a file that is no socket give the sender the same error.
    for (const QString& path : { folder_.path("Nobody.sock"), folder_.path("NotASocket") }) {
        ae::SocketTarget target(path);
        EXPECT_EQ(target.send(testEvent(aetest::kEcho), 1s).errorNumber, procNotFound);
    }

    const QString path = listen();
    // One target goes through the whole sequence. It must drop the connection that died with the
    // first server, report the absence, and then connect anew without being recreated.
    ae::SocketTarget target(path);
    ASSERT_TRUE(answersEcho(target));
    host_.closeServer();
    EXPECT_EQ(target.send(testEvent(aetest::kEcho), 1s).errorNumber, procNotFound);
    listen(); // the application started again
    EXPECT_TRUE(answersEcho(target));
}

// Differs from procNotFound in when the application goes: here the event has reached its handler,
// and the connection ends before a reply does.
TEST_F(SocketTransport, AnApplicationQuittingWhileAnsweringIsConnectionInvalid)
{
    ae::SocketTarget target(listen());
    EXPECT_EQ(target.send(testEvent(kQuit), 5s).errorNumber, connectionInvalid);
}

TEST_F(SocketTransport, RepliesAreTakenOnlyWhenWellFormedAndTheirOwn)
{
    // Makes a complete, well-formed reply frame; the cases below cut it short or give it a
    // different id.
    const auto reply = [](std::int32_t id, const char* text) {
        return ae::encodeReplyFrame(id, ae::Reply::success(AEDesc::text(text)));
    };
    // Each answer gets the return id of the event really sent. Chopping one byte leaves a frame
    // whose length promises more than arrives. In the last case the reply numbered id + 1 must be
    // passed over and the wait go on until the sender's own reply follows on the same connection.
    const struct {
        const char* what;
        std::function<QByteArray(std::int32_t)> answer;
        ae::Reply reply;
    } cases[] = {
        { "quits without answering", [](std::int32_t) { return QByteArray(); },
            ae::Reply::failure(connectionInvalid) },
        { "quits in the middle of the reply",
            [&](std::int32_t id) { return reply(id, "ours").chopped(1); },
            ae::Reply::failure(connectionInvalid) },
        { "implausible length", [](std::int32_t) { return QByteArray::fromHex("FFFFFFFF00"); },
            ae::Reply::failure(errAECorruptData) },
        { "an event instead of a reply",
            [](std::int32_t id) {
                return ae::encodeEventFrame(id, true, testEvent(aetest::kEcho));
            },
            ae::Reply::failure(errAECorruptData) },
        { "error string not UTF-8",
            [](std::int32_t id) {
                // Only the bytes C3 28 are wrong: C3 opens a two-byte UTF-8 sequence, and 28
                // cannot continue one.
                QByteArray body
                    = QByteArray::fromHex("010200 00000000 00000000 00000002 C328 6E756C6C00");
                // Puts the event's return id over the four zero bytes at offset 3, so that the
                // reply is refused for its text and not passed over as somebody else's.
                qToBigEndian(id, body.data() + 3);
                return withLength(body);
            },
            ae::Reply::failure(errAECorruptData) },
        { "another event's reply first",
            [&](std::int32_t id) { return reply(id + 1, "theirs") + reply(id, "ours"); },
            ae::Reply::success(AEDesc::text("ours")) },
    };
    int round = 0;
    for (const auto& c : cases) {
        // Every case needs a fresh name, Fake1.sock onwards, because a finished FakeApplication
        // leaves its socket file behind and a second bind there would fail.
        const QString path = folder_.path(QStringLiteral("Fake%1.sock").arg(++round));
        FakeApplication application(path, c.answer);
        ae::SocketTarget target(path);
        EXPECT_EQ(target.send(testEvent(aetest::kEcho), 5s), c.reply) << c.what;
    }
}

TEST_F(SocketTransport, EventsAreAnsweredWhileALargeReplyWaitsToBeRead)
{
    const QString path = listen();
    const int records = 20'000; // megabytes, far beyond what a socket holds
    // Both events go out in one stream. A server that finished writing the bulk reply before it
    // read on would never reach the note, as this client is not reading yet.
    const QByteArray events
        = ae::encodeEventFrame(1, true, testEvent(aetest::kBulk, AEDesc::int32(records)))
        + ae::encodeEventFrame(2, true, testEvent(aetest::kNote, AEDesc::int32(7)));
    const ae::SocketHandle client = connectTo(path);
    writeAll(client, events);
    // Nothing is read until the second event has been handled.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The note shows that the second event was handled. The deadline turns a stuck server into a
    // failed check instead of an endless loop.
    while (host_.notes().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(host_.notes(), std::vector<int> { 7 });
    const timeval limit { 10, 0 };
    ::setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const Heard bulk = hear(client);
    ASSERT_EQ(bulk.what, Heard::frame);
    const auto decoded = ae::decodeFrame(bulk.bytes);
    ASSERT_TRUE(std::holds_alternative<ae::ReplyFrame>(decoded));
    // Refers into decoded, which has to outlive every use of items.
    const AEDescList& items = std::get<ae::ReplyFrame>(decoded).reply.result.items();
    ASSERT_EQ(items.size(), size_t(records));
    EXPECT_EQ(items.back(), aetest::bulkRecord(records - 1));

    // A client that leaves without reading its large reply disturbs nobody.
    {
        // The handle closes at the end of the block, so the server is left with a reply to a
        // connection that is gone.
        const ae::SocketHandle leaving = connectTo(path);
        writeAll(leaving, events);
    }
    ae::SocketTarget other(path);
    EXPECT_TRUE(answersEcho(other));
}

TEST_F(SocketTransport, ManyLargeEventsSentTogetherAreAnsweredAsTheyGo)
{
    // More than the sockets and the server's queue of replies hold: a sender that read no
    // reply before it had written every event would wait for a server waiting for it.
    ae::SocketTarget target(listen());
    const AEDesc text = AEDesc::text(QString(4096, u'x'));
    // 6,000 texts of 4,096 characters make over 24 MB in each direction.
    const std::vector<AppleEvent> events(6'000, testEvent(aetest::kEcho, text));
    const std::vector<ae::Reply> replies = target.sendAll(events, 10s);
    ASSERT_EQ(replies.size(), events.size());
    EXPECT_EQ(std::count(replies.begin(), replies.end(), ae::Reply::success(text)),
        std::ptrdiff_t(events.size()));
}

TEST_F(SocketTransport, RepliesSentTogetherAreHandedInTheirOrderAsTheyAreRead)
{
    const QString path = listen();
    const std::vector<AppleEvent> events { testEvent(aetest::kEcho, AEDesc::text("one")),
        testEvent(aetest::kEcho, AEDesc::text("two")),
        testEvent(aetest::kEcho, AEDesc::text("three")) };
    const auto echoes = [](std::size_t position) {
        return ae::Reply::success(AEDesc::text(QStringList { "one", "two", "three" }[position]));
    };
    std::vector<std::size_t> handed;
    // Whatever the callback leaves in the reply is what sendAllTaking returns at that position. It
    // empties the first and third replies and keeps the second, so only position 1 comes back with
    // its text.
    const auto take = [&](std::size_t position, ae::Reply& reply) {
        EXPECT_EQ(reply, echoes(position));
        handed.push_back(position);
        if (position != 1)
            reply = {}; // read and let go
    };
    ae::SocketTarget target(path);
    const std::vector<ae::Reply> replies = target.sendAllTaking(events, 5s, take);
    EXPECT_EQ(handed, (std::vector<std::size_t> { 0, 1, 2 }));
    EXPECT_EQ(replies, (std::vector<ae::Reply> { {}, echoes(1), {} }));

    // Replies that never came are not handed: they come back as they failed.
    handed.clear();
    ae::SocketTarget nobody(folder_.path("Nobody.sock"));
    // The failed replies are still returned one by one, but the callback is passed over.
    for (const ae::Reply& reply : nobody.sendAllTaking(events, 1s, take))
        EXPECT_EQ(reply.errorNumber, procNotFound);
    EXPECT_TRUE(handed.empty());
}

TEST_F(SocketTransport, MalformedFramesAreRefusedAndOtherClientsStillServed)
{
    const QString path = listen();
    const auto echo = [](std::int32_t id, bool wantsReply, const QString& text) {
        return ae::encodeEventFrame(id, wantsReply, testEvent(aetest::kEcho, AEDesc::text(text)));
    };
    // Overwrites the text AB at the end of the frame with two bytes that are not UTF-8. The size
    // does not change, so the frame's length stays right and only the text is at fault.
    const auto brokenText = [&](std::int32_t id, bool wantsReply) {
        QByteArray frame = echo(id, wantsReply, "AB");
        return frame.replace(frame.size() - 2, 2, QByteArray::fromHex("C328"));
    };
    const auto corrupt = [](std::int32_t id) {
        return ae::encodeReplyFrame(id, ae::Reply::failure(errAECorruptData));
    };
    // A frame with a wrong length, version or kind costs the client its connection. An event that
    // is damaged further in is answered with errAECorruptData under its own id. The last case gets
    // no answer for event 10, which asked for none, so the first frame heard is the reply to event
    // 11.
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<QByteArray> answer; // nothing: the server hangs up
    } cases[] = {
        { "implausible length", QByteArray::fromHex("04000001 010100"), std::nullopt },
        { "length below a header", QByteArray::fromHex("00000003 010100"), std::nullopt },
        { "unknown version", withLength(QByteArray::fromHex("090100 00000001")), std::nullopt },
        { "a reply sent to the application", corrupt(5), std::nullopt },
        { "text not UTF-8", brokenText(7, true), corrupt(7) },
        { "nested too deep",
            ae::encodeEventFrame(
                8, true, testEvent(aetest::kEcho, aetest::nestedLists(ae::kMaxNesting + 1))),
            corrupt(8) },
        { "parameters cut short", withLength(QByteArray::fromHex("010100 00000009 74657374")),
            corrupt(9) },
        { "broken event sent without waiting, then a sound one",
            brokenText(10, false) + echo(11, true, "fine"),
            ae::encodeReplyFrame(11, ae::Reply::success(AEDesc::text("fine"))) },
    };
    // A client stuck in the middle of a frame holds up nobody.
    const ae::SocketHandle stuck = connectTo(path);
    // Nine bytes are less than the frame's length promises, and the handle stays open to the end
    // of the test, so the server has an unfinished frame during every case.
    writeAll(stuck, echo(1, true, "never finished").first(9));

    // Shared by all the cases, so a connection already in use has to live through the refusals of
    // the others.
    ae::SocketTarget wellBehaved(path);
    for (const auto& c : cases) {
        const ae::SocketHandle client = connectTo(path);
        ASSERT_TRUE(client) << c.what;
        writeAll(client, c.bytes);
        const Heard heard = hear(client);
        if (c.answer) {
            EXPECT_EQ(heard.what, Heard::frame) << c.what;
            EXPECT_EQ(heard.bytes, *c.answer) << c.what;
        } else {
            // A server that merely kept quiet would be heard as silence after two seconds and fail
            // here.
            EXPECT_EQ(heard.what, Heard::closed) << c.what;
        }
        EXPECT_TRUE(answersEcho(wellBehaved)) << c.what;
    }
}

} // namespace
