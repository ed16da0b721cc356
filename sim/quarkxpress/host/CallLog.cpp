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

void CallLog::write(const QString& line)
{
    if (mirror_.isOpen()) {
        mirror_.write(line.toUtf8() + '\n');
        mirror_.flush();
    }
}

void CallLog::append(const CallRecord& record)
{
    const QMutexLocker lock(&mutex_);
    records_ << record;
    write(record.text());
}

qsizetype CallLog::beginCallback(const CallRecord& record)
{
    const QMutexLocker lock(&mutex_);
    records_ << record;
    write(record.name + QStringLiteral(" (%1) …").arg(record.arguments));
    return records_.size() - 1;
}

void CallLog::finishCallback(qsizetype index, qint32 result)
{
    const QMutexLocker lock(&mutex_);
    if (index < 0 || index >= records_.size())
        return;
    records_[index].result = result;
    write(records_[index].text());
}

QList<CallRecord> CallLog::records() const
{
    const QMutexLocker lock(&mutex_);
    return records_;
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
    records_.clear();
}

bool CallLog::mirrorTo(const QString& path)
{
    const QMutexLocker lock(&mutex_);
    mirror_.setFileName(path);
    return mirror_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void HostFaults::set(HostOp op, std::optional<Fault> fault)
{
    const QMutexLocker lock(&mutex_);
    faults_[std::size_t(op)] = fault;
}

std::optional<Fault> HostFaults::get(HostOp op) const
{
    const QMutexLocker lock(&mutex_);
    return faults_[std::size_t(op)];
}

void HostFaults::clear()
{
    const QMutexLocker lock(&mutex_);
    faults_ = {};
}

} // namespace sim::quarkxpress
