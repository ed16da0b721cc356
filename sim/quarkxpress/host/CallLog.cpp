/*
 * Keeps the ordered record of operations and callbacks, and the faults injected by operation. An
 * operation is logged in one step with append; a callback takes two, beginCallback and then
 * finishCallback with the number the first returned. Records are numbered on from first_, so a
 * number less first_ is its place in the deque. Each class guards its state with its own mutex,
 * and an atomic (wanted_, set_) lets callers find out without the lock that there is nothing to
 * do.
 */
#include "sim/quarkxpress/host/CallLog.h"

#include <QMutexLocker>

namespace sim::quarkxpress {

QString CallRecord::text() const
{
    QString line = name;
    if (!arguments.isEmpty())
        line += QStringLiteral(" (%1)").arg(arguments);
    line += QStringLiteral(" -> %1").arg(result);
    if (injected)
        line += QStringLiteral(" [injected]");
    if (offMainThread)
        line += QStringLiteral(" [off the main thread]");
    return line;
}

// The caller holds mutex_. Each line is flushed, so the lines already logged are in the file if
// the process crashes.
void CallLog::write(const QString& line)
{
    if (mirror_.isOpen()) {
        mirror_.write(line.toUtf8() + '\n');
        mirror_.flush();
    }
}

bool CallLog::wanted() const
{
    return wanted_.load(std::memory_order_relaxed);
}

void CallLog::keepRecords(bool keep)
{
    const QMutexLocker lock(&mutex_);
    keeps_ = keep;
    if (!keep)
        records_.clear();
    wanted_ = keeps_ || mirror_.isOpen();
}

// The caller holds mutex_. With no records kept, first_ still moves on, so each callback gets its
// own number: from 5 it becomes 6, and beginCallback works out 6 + 0 - 1 = 5.
void CallLog::keep(const CallRecord& record)
{
    if (!keeps_) {
        ++first_;
        return;
    }
    records_.push_back(record);
    if (qsizetype(records_.size()) > kKeptRecords) {
        records_.pop_front();
        ++first_;
    }
}

void CallLog::append(const CallRecord& record)
{
    const QMutexLocker lock(&mutex_);
    keep(record);
    if (mirror_.isOpen())
        write(record.text());
}

qsizetype CallLog::beginCallback(const CallRecord& record)
{
    const QMutexLocker lock(&mutex_);
    keep(record);
    const qsizetype number = first_ + qsizetype(records_.size()) - 1;
    unfinished_.insert(number, record);
    write(record.name + QStringLiteral(" (%1) …").arg(record.arguments));
    return number;
}

void CallLog::finishCallback(qsizetype number, qint32 result)
{
    const QMutexLocker lock(&mutex_);
    const auto begun = unfinished_.find(number);
    if (begun == unfinished_.end())
        return;
    begun->result = result;
    if (number >= first_)
        records_[std::size_t(number - first_)].result = result;
    write(begun->text());
    unfinished_.erase(begun);
}

QString CallLog::opName(HostKit kit, HostOp op)
{
    const QMutexLocker lock(&mutex_);
    // The names are cached for one kit at a time; asking for another empties them.
    if (kit != opNamesKit_) {
        opNames_ = {};
        opNamesKit_ = kit;
    }
    QString& name = opNames_[std::size_t(op)];
    if (name.isNull())
        name = hostOpName(kit, op);
    return name;
}

QList<CallRecord> CallLog::records() const
{
    const QMutexLocker lock(&mutex_);
    return QList<CallRecord>(records_.begin(), records_.end());
}

QList<CallRecord> CallLog::offMainThread() const
{
    const QMutexLocker lock(&mutex_);
    QList<CallRecord> off;
    for (const CallRecord& record : records_) {
        if (record.offMainThread)
            off << record;
    }
    return off;
}

void CallLog::clear()
{
    const QMutexLocker lock(&mutex_);
    // Numbers go on after the cleared records: with first_ 0 and three records it becomes 3. A
    // callback still running then has a number below first_, and its answer goes only to the
    // mirror.
    first_ += qsizetype(records_.size());
    records_.clear();
}

bool CallLog::mirrorTo(const QString& path)
{
    const QMutexLocker lock(&mutex_);
    mirror_.setFileName(path);
    const bool opened = mirror_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    wanted_ = keeps_ || opened;
    return opened;
}

void HostFaults::set(HostOp op, std::optional<Fault> fault)
{
    const QMutexLocker lock(&mutex_);
    std::optional<Fault>& slot = faults_[std::size_t(op)];
    // Counts the change, not the call: replacing a fault adds 1 - 1 = 0, and taking one away adds
    // -1.
    set_ += int(fault.has_value()) - int(slot.has_value());
    slot = fault;
}

std::optional<Fault> HostFaults::get(HostOp op) const
{
    if (set_.load() == 0)
        return std::nullopt;
    const QMutexLocker lock(&mutex_);
    return faults_[std::size_t(op)];
}

void HostFaults::clear()
{
    const QMutexLocker lock(&mutex_);
    faults_ = {};
    set_ = 0;
}

} // namespace sim::quarkxpress
