// The built program on a prepared copy of the example: it registers, answers on its socket and
// quits cleanly on the quit event and on SIGTERM.
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/workspace/Registry.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sim::indesign::test {
namespace {

constexpr DescType cDocument = FourCC("docu");

// If the preparation fails the list stays empty, and a test notices it by the number of documents,
// not by an exception.
struct PreparedCopy {
    testsupport::FixtureTree tree;
    QStringList documents;
    PreparedCopy()
    {
        const auto prepared
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        if (prepared)
            documents = prepared.value();
    }
};

// Reads the registry anew on each call and compares process ids, since another running copy could
// have the same name and bundle identifier.
bool isRegistered(qint64 pid)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid)
            return true;
    }
    return false;
}

ae::Reply countDocuments(ae::SocketTarget& target)
{
    // The event has no direct object, so the count is taken from the application itself, with
    // 'kocl' naming the class to count.
    AppleEvent count(FourCC("core"), kAECountElements);
    count.putParam(FourCC("kocl"), AEDesc::typeCode(cDocument));
    return target.send(count, std::chrono::seconds(10));
}

TEST(InDesignProgram, RegistersAnswersAndQuitsOnTheQuitEvent)
{
    PreparedCopy example;
    ASSERT_EQ(example.documents.size(), 2);
    // This file exists but cannot be read as a document. The program must start all the same and
    // leave it out, so the count below is 1 although two files were passed.
    const QString unreadable = example.tree.add("Broken.indd", "not json");
    QString error;
    auto program = HostProcess::start(
        builtInDesignBundlePath(), { example.documents[0], unreadable }, &error);
    ASSERT_TRUE(program) << error.toStdString();
    EXPECT_EQ(program->entry().bundleIdentifier, "com.adobe.InDesign");
    EXPECT_EQ(program->entry().name, "Adobe InDesign CC 2015");
    const QString socket = program->socketPath();
    ASSERT_TRUE(QFileInfo(socket).exists());
    // The folder around the socket is checked, not the socket: neither the group nor others may
    // read it.
    EXPECT_EQ(
        QFileInfo(QFileInfo(socket).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());

    ae::SocketTarget target(socket);
    EXPECT_EQ(countDocuments(target).result, AEDesc::int32(1));
    const ae::Reply path = target.send(AppleEvent(FourCC("core"), kAEGetData,
        AEDesc::record(
            { { keyDirectObject, ae::property(FourCC("path"), ae::indexed(cDocument, 1)) } })));
    EXPECT_EQ(path.result, AEDesc::text(example.documents[0]));

    // The reply to quit has to arrive before the program ends. The registry and the socket are
    // looked at only after waitForExit, because the program removes its traces while it shuts
    // down.
    EXPECT_TRUE(target.send(AppleEvent(FourCC("aevt"), FourCC("quit"))).ok());
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_FALSE(isRegistered(program->pid()));
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST(InDesignProgram, AnotherVersionQuitsCleanlyOnSIGTERM)
{
    PreparedCopy example;
    // The program is started from a copied bundle, so the version it answers below must come from
    // that copy's Info.plist: 8.0.4, not the 11.0.0 of the built one.
    const Result<QString> bundle
        = makeInDesignBundle(example.tree.path(), "Adobe InDesign CS6", "8.0.4");
    ASSERT_TRUE(bundle) << bundle.error().message.toStdString();
    QString error;
    auto program = HostProcess::start(bundle.value(), example.documents, &error);
    ASSERT_TRUE(program) << error.toStdString();
    EXPECT_EQ(program->entry().bundlePath, bundle.value());

    ae::SocketTarget target(program->socketPath());
    const ae::Reply version = target.send(AppleEvent(FourCC("core"), kAEGetData,
        AEDesc::record({ { keyDirectObject, ae::property(FourCC("vers")) } })));
    EXPECT_EQ(version.result, AEDesc::text("8.0.4"));
    EXPECT_EQ(countDocuments(target).result, AEDesc::int32(2));

    // The signal must lead to the same orderly end as the quit event: exit code 0, no registry
    // entry and no socket left behind.
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_FALSE(isRegistered(program->pid()));
    EXPECT_FALSE(QFileInfo::exists(program->socketPath()));
}

} // namespace
} // namespace sim::indesign::test
