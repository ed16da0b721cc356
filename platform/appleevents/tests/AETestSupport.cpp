/*
 * Builds sample events and descriptors for the tests, prints values in failure messages, and hosts
 * a handler table and socket server on a thread of their own. HostThread creates, uses and
 * destroys both objects on that thread by passing work to run(), which blocks until the work is
 * done. The recorded notes are the exception: a mutex guards them, so a test can read them without
 * waiting for the host's event loop.
 */
#include "platform/appleevents/tests/AETestSupport.h"

#include "platform/appleevents/AEDescription.h"
#include "platform/appleevents/ObjectSpecifier.h"

#include <QtEndian>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload has to live in the
// namespace of the type it prints: this one is global, the one for Reply is in `ae`.
void PrintTo(const AEDesc& desc, std::ostream* out)
{
    *out << ae::describe(desc);
}

namespace ae {
void PrintTo(const Reply& reply, std::ostream* out)
{
    *out << "{error " << reply.errorNumber << " \"" << reply.errorString.toStdString()
         << "\", result " << describe(reply.result) << "}";
}
} // namespace ae

namespace aetest {

AppleEvent testEvent(AEEventID id, AEDesc directObject)
{
    AppleEvent event(kTestSuite, id);
    event.putParam(keyDirectObject, std::move(directObject));
    return event;
}

// The delay travels as its own parameter, leaving the direct object free to be echoed. The kSlow
// handler dereferences both without a check, so an event for it needs both.
AppleEvent slowEvent(int milliseconds, AEDesc directObject)
{
    AppleEvent event = testEvent(kSlow, std::move(directObject));
    event.putParam(keyDelay, AEDesc::int32(milliseconds));
    return event;
}

// Steps of one eighth are exact in binary, so the real compares equal after a trip over the wire:
// index 3 gives 300.375. Dividing by 8.0 rather than 8 keeps the fraction.
AEDesc bulkRecord(int index)
{
    return AEDesc::record({
        { FourCC("ID  "), AEDesc::int32(index) },
        { FourCC("path"),
            AEDesc::text(QStringLiteral("/Volumes/Work/Links/picture-%1.tif").arg(index)) },
        { FourCC("Appi"), AEDesc::real(300.0 + index / 8.0) },
    });
}

// Besides one value of each kind, the list holds edge cases: the integer limits, empty text and an
// empty list, a character outside the 16-bit range, quotes inside text, raw bytes under a type
// code, and record fields under a type other than the plain record.
AEDesc everyKindOfDesc()
{
    const AEDesc graphics = ae::every(FourCC("aGrf"), ae::indexed(FourCC("docu"), 1));
    return AEDesc::list({
        AEDesc(),
        AEDesc::boolean(true),
        AEDesc::boolean(false),
        AEDesc::int32(std::numeric_limits<std::int32_t>::min()),
        AEDesc::int32(std::numeric_limits<std::int32_t>::max()),
        AEDesc::int64(std::numeric_limits<std::int64_t>::min()),
        AEDesc::real(-0.25),
        AEDesc::real(1e308),
        AEDesc::text(QString()),
        AEDesc::text(QStringLiteral("Gr\u00FC\u00DFe \u2714 \U0001F3A8 \"quoted\"")),
        AEDesc::enumerated(FourCC("lmis")),
        AEDesc::typeCode(FourCC("aGrf")),
        AEDesc::date(QDateTime(QDate(2014, 6, 30), QTime(23, 59, 58), Qt::UTC)),
        AEDesc::fileURL(QStringLiteral("/Volumes/Work/Links/Caf\u00E9.psd")),
        AEDesc::alias(QStringLiteral("/Users/me/Desktop/a b.eps")),
        AEDesc(typeKernelProcessID, QByteArray::fromHex("00001F40")),
        AEDesc(FourCC("psn "), AERecordFields { { FourCC("high"), AEDesc::int32(0) } }),
        AEDesc::list(),
        AEDesc::list({ AEDesc::list({ AEDesc::int32(1), AEDesc::list({ AEDesc::int32(2) }) }) }),
        AEDesc::record({ { FourCC("pnam"), AEDesc::text(QStringLiteral("Layer 1")) },
            { FourCC("pvis"), AEDesc::boolean(true) } }),
        ae::property(
            FourCC("plnk"), ae::whoseIDIn(graphics, { AEDesc::int32(7), AEDesc::int32(9) })),
        ae::named(FourCC("docu"), QStringLiteral("Catalogue.indd")),
        ae::byID(FourCC("aGrf"), AEDesc::int32(231), ae::last(FourCC("docu"))),
        ae::whose(FourCC("rect"), ae::first(FourCC("docu")),
            ae::logical(kAEOR,
                { ae::compare(kAEEquals, ae::property(FourCC("pnam"), ae::examined()),
                      AEDesc::text(QStringLiteral("Logo"))),
                    ae::compare(kAEGreaterThan, ae::property(FourCC("ID  "), ae::examined()),
                        AEDesc::int32(3)) })),
    });
}

AEDesc nestedLists(int depth)
{
    // The innermost empty list counts as the first level, so the loop starts at 1. A depth of 3
    // gives {{{}}}, and a depth of 1 or less gives one empty list.
    AEDesc desc = AEDesc::list();
    for (int level = 1; level < depth; ++level)
        desc = AEDesc::list({ desc });
    return desc;
}

// The length is four bytes, big-endian, and does not count itself: a three-byte body is preceded
// by 00 00 00 03. The conversion overwrites all four bytes, so the buffer can start uninitialized.
QByteArray withLength(const QByteArray& body)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(std::uint32_t(body.size()), frame.data());
    return frame + body;
}

HostThread::HostThread(const Setup& setup)
    : anchor_(new QObject)
{
    // Work invoked on the anchor runs in the thread it belongs to. The move comes before the first
    // run(), which would otherwise queue to the constructing thread and wait for itself.
    anchor_->moveToThread(&thread_);
    thread_.start();
    run([&] {
        table_ = std::make_unique<ae::HandlerTable>();
        // The server is given a reference to the table, so the table is made first and destroyed
        // last.
        server_ = std::make_unique<ae::SocketServer>(*table_);
        table_->install(kTestSuite, kEcho, [](const AppleEvent& event) {
            return ae::Reply::success(event.directObject() ? *event.directObject() : AEDesc());
        });
        // The sleep blocks the host thread and its event loop, so further events for this host
        // wait until it ends.
        table_->install(kTestSuite, kSlow, [](const AppleEvent& event) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(*event.param(keyDelay)->toInt32()));
            return ae::Reply::success(*event.directObject());
        });
        table_->install(kTestSuite, kFail, [](const AppleEvent&) {
            return ae::Reply::failure(errAENoSuchObject, QStringLiteral("No such graphic."));
        });
        // The return type is spelled out because a body that only throws would be deduced as void
        // and would not fit a handler that returns a Reply.
        table_->install(kTestSuite, kThrow,
            [](const AppleEvent&) -> ae::Reply { throw std::runtime_error("boom"); });
        table_->install(kTestSuite, kNote, [this](const AppleEvent& event) {
            // This runs on the host thread while notes() may be called from the test's thread.
            const std::lock_guard lock(notesMutex_);
            notes_.push_back(*event.directObject()->toInt32());
            return ae::Reply::success();
        });
        table_->install(kTestSuite, kBulk, [](const AppleEvent& event) {
            AEDescList records;
            const int count = *event.directObject()->toInt32();
            records.reserve(count);
            for (int i = 0; i < count; ++i)
                records.push_back(bulkRecord(i));
            return ae::Reply::success(AEDesc::list(std::move(records)));
        });
        // Runs after the standard handlers are installed and still on the host thread. The
        // constructor returns only when it has finished, so a test never meets a half-prepared
        // host.
        if (setup)
            setup(*table_, *server_);
    });
}

HostThread::~HostThread()
{
    // Both objects are destroyed on the thread that made them, while its event loop still runs.
    // Quitting first would leave this blocking call without a loop to serve it.
    run([&] {
        server_.reset();
        table_.reset();
    });
    thread_.quit();
    thread_.wait();
    // Deleting the anchor from here is allowed only because wait() has seen its thread finish.
    delete anchor_;
}

OSErr HostThread::listen(const QString& folder, const QString& name)
{
    OSErr result = noErr;
    // `result` is written on the host thread but needs no lock, since run() returns only after the
    // write.
    run([&] { result = server_->listen(folder, name); });
    return result;
}

QString HostThread::socketPath()
{
    QString path;
    run([&] { path = server_->socketPath(); });
    return path;
}

void HostThread::closeServer()
{
    run([&] { server_->close(); });
}

std::vector<int> HostThread::notes()
{
    const std::lock_guard lock(notesMutex_);
    return notes_;
}

// Must not be called from the host thread, so neither from a handler nor from `work` itself: a
// blocking queued call to the own thread deadlocks. Since the caller waits, `work` may capture its
// locals by reference.
void HostThread::run(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
}

} // namespace aetest
