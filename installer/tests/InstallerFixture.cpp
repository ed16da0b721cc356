/*
 * Builds throwaway host applications and product items on disk and drives a real installer against
 * them, so a test can act and then compare folders as text. The constructor fills the product
 * folder, gives the installer a bus connection and, for profiles that ask for it, runs the app
 * delegate's launch step. After that, choose() queues the scripted answers and passes its button
 * action to run(), which turns the actionFinished signal into a plain bool.
 */
#include "installer/tests/InstallerFixture.h"

#include "platform/cfprefs/PropertyList.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <filesystem>

namespace installer::test {

namespace fs = std::filesystem;

namespace {

const QString kBusName = QStringLiteral("installer-test");

InstallerResources resourcesIn(const QString& productFolder)
{
    // INSTALLER_RESOURCES comes from the build and has to be a string literal, as QStringLiteral
    // takes nothing else.
    const QString built = QStringLiteral(INSTALLER_RESOURCES);
    return { productFolder, built + QStringLiteral("/completed.aiff"),
        built + QStringLiteral("/stop.tiff") };
}

} // namespace

QString makeApplication(testsupport::FixtureTree& tree, const QString& folder,
    const QString& fileName, const std::optional<QString>& shortVersion)
{
    const QString bundle = tree.addFolder(folder + u'/' + fileName);
    QVariantMap info { { QStringLiteral("CFBundleExecutable"), QStringLiteral("Host") },
        { QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Host") } };
    // Without a version the key is left out altogether, which is a different case from a key
    // holding an empty string.
    if (shortVersion)
        info.insert(QStringLiteral("CFBundleShortVersionString"), *shortVersion);
    tree.add(folder + u'/' + fileName + QStringLiteral("/Contents/MacOS/Host"), "#!/bin/sh\n");
    cfprefs::writePropertyListFile(bundle + QStringLiteral("/Contents/Info.plist"), info);
    return bundle;
}

// Names are taken relative to the parent of the path, so the item itself comes into the list too:
// for "/t/Product" the entries read "Product/" and "Product/a.txt = text". Links are described and
// not followed, so a dangling link still shows up.
QStringList listing(const QString& path)
{
    QStringList items;
    const fs::path root = path.toStdString();
    // With an error code the status call doesn't throw, so a missing path ends in the empty list.
    std::error_code error;
    if (!fs::exists(fs::symlink_status(root, error)))
        return items;
    const auto describe = [&](const fs::path& item) {
        const QString name
            = QString::fromStdString(item.lexically_relative(root.parent_path()).string());
        const fs::file_status status = fs::symlink_status(item);
        if (fs::is_symlink(status))
            return name + QStringLiteral(" -> ") + QString::fromStdString(fs::read_symlink(item));
        if (fs::is_directory(status))
            return name + u'/';
        QFile file(QString::fromStdString(item.string()));
        file.open(QIODevice::ReadOnly);
        return name + QStringLiteral(" = ") + QString::fromUtf8(file.readAll());
    };
    items << describe(root);
    if (fs::is_directory(fs::symlink_status(root))) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            items << describe(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes two listings comparable.
    items.sort();
    return items;
}

void makeProductItem(testsupport::FixtureTree& tree, const QString& path,
    const InstallerProfile& profile, const QByteArray& version)
{
    // The path comes in absolute, but the tree adds files by paths relative to its own root.
    const QString relative = QDir(tree.path()).relativeFilePath(path);
    if (!profile.productItem.endsWith(QLatin1String(".xnt"))) {
        tree.add(relative, "// menu plug-in " + version + "\n");
        return;
    }
    tree.add(relative + QStringLiteral("/Orvella.so"), "library " + version);
    tree.add(relative + QStringLiteral("/Orvella.bundle/Contents/Info.plist"), "plist " + version);
    tree.add(relative + QStringLiteral("/Orvella.bundle/Contents/Resources/Master.strings"),
        "strings " + version);
    // The target is relative, so the link still resolves inside the folder after that is copied or
    // moved. create_symlink throws if the link exists, so a folder item can be made only once at a
    // path.
    fs::create_symlink("Orvella.so", (path + QStringLiteral("/Current.so")).toStdString());
}

InstallerUnderTest::InstallerUnderTest(const InstallerProfile& profile)
    : productFolder_(tree.addFolder(QStringLiteral("Installer/KestrinProduct")))
    , fileManager_(bus_.address(), testsupport::FakeFileManagerService::Answer::Success)
    , window_(profile, resourcesIn(productFolder_))
{
    makeProductItem(tree, productFolder_ + u'/' + profile.productItem, profile, "new");
    // Set before the delegate's launch step, so whatever that step does already finds this bus in
    // place.
    installer().setFileViewerBus(bus_.connect(kBusName));
    if (profile.startsFromAppDelegate) {
        delegate_.emplace(&window_, &installer());
        delegate_->applicationDidFinishLaunching();
    }
}

InstallerUnderTest::~InstallerUnderTest()
{
    // This body runs before the members are destroyed, so the connection is dropped while bus_
    // still exists, and the name is free for the next fixture.
    QDBusConnection::disconnectFromBus(kBusName);
}

bool InstallerUnderTest::run(const std::function<void()>& action)
{
    std::optional<bool> result;
    // Connected before the action starts, since the signal may come while action() is still
    // running.
    const QMetaObject::Connection connection = QObject::connect(&installer(),
        &Installer::actionFinished, &installer(), [&](bool succeeded) { result = succeeded; });
    action();
    testsupport::waitUntil([&] { return result.has_value(); }, 30000);
    // The lambda writes to a local variable by reference, so it must not outlive this call.
    QObject::disconnect(connection);
    // No signal within the wait counts as failure, the same as a reported one.
    return result.value_or(false);
}

bool InstallerUnderTest::choose(const QString& application, std::initializer_list<int> answers)
{
    alerts.chosen.push_back({ application });
    alerts.buttons.insert(alerts.buttons.end(), answers.begin(), answers.end());
    return run([this] { installer().chooseApplicationButtonAction(); });
}

QStringList InstallerUnderTest::openedFolders() const
{
    QStringList folders;
    // Other methods are skipped; folders keep the order of the calls, and repeats stay in.
    for (const testsupport::ShowItemsCall& call : fileManager_.calls()) {
        if (call.method == QLatin1String("ShowFolders"))
            for (const QString& uri : call.uris)
                folders << QUrl(uri).toLocalFile();
    }
    return folders;
}

} // namespace installer::test
