// The built simulated QuarkXPress started as its own process with the example: it loads
// Orvella7 from its XTensions folder, adds the menu item, and deactivates it when it quits.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForText(const QString& path, const QString& text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readAll(path).contains(text))
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(Orvella7Program, TheHostLoadsItWithTheExampleAndQuitsCleanly)
{
    testsupport::FixtureTree tree;
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared));
    const QString log = tree.path("calls.log");

    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--call-log", log, std::get<QStringList>(prepared).value(0) }, &error);
    ASSERT_TRUE(program) << error.toStdString();
    ASSERT_TRUE(waitForText(log, "callback 7 update menus (Orvella7.so) -> 0"));
    const QString started = readAll(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("callback 1 set-up (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("xtxrm 1 open resource bundle "
                                 "(\"com.kestrinsoftware.XTension.Orvella7.Bundle\", 1) -> 0"));
    EXPECT_TRUE(started.contains("callback 6 add menus (Orvella7.so) -> 0"));

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readAll(log).contains("callback 4 deactivate (Orvella7.so) -> 0"));
}

} // namespace
