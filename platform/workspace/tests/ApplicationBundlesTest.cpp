/*
 * Checks which application bundles are found for an identifier, and in what order. install()
 * writes small bundles below the home folder, so the outcome depends on the home folder the test
 * process runs with.
 */
#include "platform/workspace/ApplicationBundles.h"

#include "platform/workspace/tests/WorkspaceTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A runnable bundle below ~/Applications; returns its path.
QString install(const QString& relativePath, const QString& identifier)
{
    const QString path = QDir::homePath() + "/Applications/" + relativePath;
    // For Zed.app this is Zed, used both as the executable's file name and as CFBundleExecutable,
    // which have to agree.
    const QString name = QFileInfo(path).completeBaseName();
    QDir().mkpath(path + "/Contents/MacOS");
    QFile plist(path + "/Contents/Info.plist");
    EXPECT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.write(workspacetest::infoPlist(
        { { "CFBundleIdentifier", identifier }, { "CFBundleExecutable", name } }));
    QFile executable(path + "/Contents/MacOS/" + name);
    EXPECT_TRUE(executable.open(QIODevice::WriteOnly));
    executable.write("#!/bin/sh\n");
    executable.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(ApplicationBundles, UserFolderFirst)
{
    EXPECT_EQ(workspace::applicationFolders(),
        QStringList({ QDir::homePath() + "/Applications", "/Applications" }));
}

TEST(ApplicationBundles, FoundByIdentifierInNameOrderAndOneFolderDown)
{
    // The matching identifiers differ in case alone. Order follows the entries of the folder,
    // Beta.app, Vendor, Zed.app, and not the order of installing. Gamma lies two folders down and
    // Helper inside another bundle, so neither is found.
    const QString zed = install("Zed.app", "com.example.Same");
    const QString alpha = install("Vendor/Alpha.app", "com.example.same");
    const QString beta = install("Beta.app", "COM.EXAMPLE.SAME");
    install("Vendor/Deeper/Gamma.app", "com.example.Same");
    install("Beta.app/Contents/Helper.app", "com.example.Same");
    const QString other = install("Other.app", "com.example.Other");
    // Without the execute permission Other no longer counts as an application, even for its own
    // identifier.
    QFile::setPermissions(other + "/Contents/MacOS/Other", QFile::ReadOwner);

    EXPECT_EQ(workspace::applicationBundlesWithIdentifier("com.example.Same"),
        QStringList({ beta, alpha, zed }));
    EXPECT_TRUE(workspace::isApplicationBundle(zed));
    EXPECT_FALSE(workspace::isApplicationBundle(other));
    EXPECT_TRUE(workspace::applicationBundlesWithIdentifier("com.example.Other").isEmpty());
    EXPECT_TRUE(workspace::applicationBundlesWithIdentifier("").isEmpty());
}

} // namespace
