// The call log at length: memory keeps the last records while the mirror gets every one, a
// callback that returns after the log was cleared still gets its answer written, and a log
// that neither keeps nor mirrors is not wanted.
#include "sim/quarkxpress/host/CallLog.h"

#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

CallRecord named(const QString& name, qint32 result = 0)
{
    CallRecord record;
    record.name = name;
    record.result = result;
    return record;
}

QStringList mirrored(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                          : QStringList();
}

TEST(CallLog, KeepsTheLastRecordsAndMirrorsThemAll)
{
    testsupport::FixtureTree tree;
    CallLog log;
    ASSERT_TRUE(log.mirrorTo(tree.path("calls.log")));
    const qsizetype extra = 5;
    for (qsizetype i = 0; i < CallLog::kKeptRecords + extra; ++i)
        log.append(named(QString::number(i)));
    const QList<CallRecord> kept = log.records();
    ASSERT_EQ(kept.size(), CallLog::kKeptRecords);
    EXPECT_EQ(kept.first().name, QString::number(extra));
    EXPECT_EQ(kept.last().name, QString::number(CallLog::kKeptRecords + extra - 1));
    EXPECT_EQ(mirrored(tree.path("calls.log")).size(), CallLog::kKeptRecords + extra + 1);

    // A callback called before a clear and returning after it.
    const qsizetype number = log.beginCallback(named("callback 7 update menus"));
    log.append(named("xtbox 13 current box"));
    log.clear();
    log.finishCallback(number, -50);
    EXPECT_TRUE(log.records().isEmpty());
    EXPECT_EQ(mirrored(tree.path("calls.log")).value(CallLog::kKeptRecords + extra + 2),
        "callback 7 update menus -> -50");

    // Within the records kept, the answer reaches the record itself.
    const qsizetype kept2 = log.beginCallback(named("callback 4 deactivate"));
    log.finishCallback(kept2, 3);
    EXPECT_EQ(log.records().value(0).result, 3);
}

TEST(CallLog, IsWantedWhileItKeepsOrMirrors)
{
    testsupport::FixtureTree tree;
    CallLog log;
    EXPECT_TRUE(log.wanted());
    log.append(named("kept"));
    log.keepRecords(false);
    EXPECT_FALSE(log.wanted());
    EXPECT_TRUE(log.records().isEmpty());
    log.append(named("dropped"));
    EXPECT_TRUE(log.records().isEmpty());
    ASSERT_TRUE(log.mirrorTo(tree.path("calls.log")));
    EXPECT_TRUE(log.wanted());
    log.append(named("mirrored"));
    EXPECT_EQ(mirrored(tree.path("calls.log")).value(0), "mirrored -> 0");
}

} // namespace
} // namespace sim::quarkxpress
