#pragma once

// Every operation XTensions asked of the host and every callback the host called, in order,
// with arguments and answers. Operations may be asked from any thread (the host refuses those
// off the main thread), so the log and the faults are locked. The file mirror gets every
// record; memory keeps the last kKeptRecords (none when it keeps no records), so a long run
// does not grow without end. A log that neither keeps nor mirrors is not written at all.

#include "sim/quarkxpress/host/HostVocabulary.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <array>
#include <atomic>
#include <deque>
#include <optional>

namespace sim::quarkxpress {

struct CallRecord {
    std::optional<HostOp> op; // none for a callback the host called
    int callbackCode = 0;
    QString name; // hostOpName, or "callback 1" and the XTension
    QString arguments;
    qint32 result = 0;
    bool offMainThread = false;
    bool injected = false; // the answer was an injected fault

    // "xtdoc 9 current document id (…) -> 0"
    QString text() const;
};

class CallLog {
public:
    static constexpr qsizetype kKeptRecords = 200'000;

    // Whether records are made: they are kept or mirrored.
    bool wanted() const;
    void keepRecords(bool keep);

    void append(const CallRecord& record);
    // A callback is logged when it is called, with its answer once it returns, so the log
    // shows the operations it asked after it. The number identifies the record.
    qsizetype beginCallback(const CallRecord& record);
    void finishCallback(qsizetype number, qint32 result);
    // The name of an operation in the kit as the records give it, made once per operation.
    QString opName(HostKit kit, HostOp op);
    // The records kept, in order.
    QList<CallRecord> records() const;
    // The operations asked off the main thread.
    QList<CallRecord> offMainThread() const;
    void clear();
    // Also writes every record to the file, one a line; false when it cannot be opened.
    bool mirrorTo(const QString& path);

private:
    void write(const QString& line);
    void keep(const CallRecord& record);

    std::atomic_bool wanted_ = true; // read without the lock by every operation
    mutable QMutex mutex_;
    std::deque<CallRecord> records_;
    qsizetype first_ = 0; // the number of the first record kept
    bool keeps_ = true;
    QHash<qsizetype, CallRecord> unfinished_; // callbacks called that have not returned
    std::array<QString, std::size_t(HostOp::count)> opNames_;
    HostKit opNamesKit_ = HostKit::quarkXPress2015;
    QFile mirror_;
};

// A fault injected into an operation: an error code, or success with an empty answer
// (outputs empty, nothing done), or success with a made-up number (every integer output
// holds it, the others are empty, nothing done), such as a string length beyond the buffer.
struct Fault {
    enum class Kind { error, empty, answer };
    Kind kind = Kind::error;
    qint32 code = 0; // the error, or the number answered

    static Fault error(qint32 code) { return { Kind::error, code }; }
    static Fault empty() { return { Kind::empty, 0 }; }
    static Fault answer(qint32 value) { return { Kind::answer, value }; }
};

class HostFaults {
public:
    void set(HostOp op, std::optional<Fault> fault);
    std::optional<Fault> get(HostOp op) const;
    void clear();

private:
    mutable QMutex mutex_;
    std::array<std::optional<Fault>, std::size_t(HostOp::count)> faults_ {};
    std::atomic_int set_ = 0; // how many are set: none, and no operation waits for the lock
};

} // namespace sim::quarkxpress
