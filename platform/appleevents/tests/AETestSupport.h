#pragma once

// Shared pieces of the Apple event tests: readable failure output, a descriptor holding every
// kind of data, and a host thread that serves a handler table the way a running application
// does (its own thread and event loop, optionally a socket).

#include "platform/appleevents/AppleEvent.h"
#include "platform/appleevents/HandlerTable.h"
#include "platform/appleevents/SocketServer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

void PrintTo(const AEDesc& desc, std::ostream* out);

namespace ae {
void PrintTo(const Reply& reply, std::ostream* out);
} // namespace ae

namespace aetest {

inline constexpr AEEventClass kTestSuite = FourCC("test");
inline constexpr AEEventID kEcho = FourCC("echo"); // answers its direct object
inline constexpr AEEventID kSlow = FourCC("slow"); // sleeps 'wait' milliseconds, then echoes
inline constexpr AEEventID kFail = FourCC("fail"); // errAENoSuchObject "No such graphic."
inline constexpr AEEventID kThrow = FourCC("thrw"); // throws std::runtime_error("boom")
inline constexpr AEEventID kNote = FourCC("note"); // records its integer direct object
inline constexpr AEEventID kBulk = FourCC("bulk"); // answers that many link records
inline constexpr AEKeyword keyDelay = FourCC("wait");

AppleEvent testEvent(AEEventID id, AEDesc directObject = {});
AppleEvent slowEvent(int milliseconds, AEDesc directObject);
// The record kBulk answers at `index`.
AEDesc bulkRecord(int index);

// One list holding every kind of descriptor, nested lists, records and object specifiers.
AEDesc everyKindOfDesc();
// Lists in lists, `depth` descriptors deep.
AEDesc nestedLists(int depth);
// A frame of `body`, with its length in front.
QByteArray withLength(const QByteArray& body);

class HostThread {
public:
    using Setup = std::function<void(ae::HandlerTable&, ae::SocketServer&)>;
    explicit HostThread(const Setup& setup = {});
    ~HostThread();
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    OSErr listen(const QString& folder, const QString& name);
    QString socketPath();
    void closeServer();
    ae::HandlerTable& table() { return *table_; }
    std::vector<int> notes();
    // Runs `work` on the host thread and waits for it.
    void run(const std::function<void()>& work);

private:
    QThread thread_;
    QObject* anchor_;
    std::unique_ptr<ae::HandlerTable> table_;
    std::unique_ptr<ae::SocketServer> server_;
    std::mutex notesMutex_;
    std::vector<int> notes_;
};

} // namespace aetest
