#pragma once

// What the installer's tests share: host folders with application bundles made by the test, a
// product folder, and an installer in a window of its own whose alerts and panels the test
// answers, whose sound requests it sees and whose file viewer is a fake on a bus of its own.

#include "installer/AppDelegate.h"
#include "installer/Installer.h"
#include "installer/InstallerWindow.h"
#include "platform/appkit/Sound.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScriptedAlerts.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace installer::test {

class RecordingSound final : public appkit::SoundOutput {
public:
    RecordingSound() { appkit::setSoundOutput(this); }
    ~RecordingSound() override { appkit::setSoundOutput(nullptr); }
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// Makes "<folder>/<fileName>" (an ".app" folder) in the tree with an Info.plist naming the
// short version when there is one, and an executable; answers its path.
QString makeApplication(testsupport::FixtureTree& tree, const QString& folder,
    const QString& fileName, const std::optional<QString>& shortVersion);

// Every item below the path, sorted, as "name" for a folder with "/" after it, "name -> target"
// for a link and "name = contents" for a file; a missing path gives an empty list.
QStringList listing(const QString& path);

// The product item of the profile, with different contents for each version ("new", "old"):
// a folder (a library, a resource bundle, a link inside) or, for a file item, a file.
void makeProductItem(testsupport::FixtureTree& tree, const QString& path,
    const InstallerProfile& profile, const QByteArray& version);

class InstallerUnderTest {
public:
    explicit InstallerUnderTest(const InstallerProfile& profile);
    ~InstallerUnderTest();

    Installer& installer() { return window_.installer(); }
    InstallerWindow& window() { return window_; }
    const QString& productFolder() const { return productFolder_; }

    // Runs the action and waits for its end; whether it did what it was asked.
    bool run(const std::function<void()>& action);
    // Chooses the application, answering the alerts with the button indices.
    bool choose(const QString& application, std::initializer_list<int> answers = {});
    bool install()
    {
        return run([this] { installer().installButtonAction(); });
    }
    bool uninstall()
    {
        return run([this] { installer().uninstallButtonAction(); });
    }

    // The folders the file viewer was asked to open.
    QStringList openedFolders() const;

    testsupport::FixtureTree tree;
    testsupport::ScriptedAlerts alerts;
    RecordingSound sound;

private:
    QString productFolder_;
    testsupport::PrivateSessionBus bus_;
    testsupport::FakeFileManagerService fileManager_;
    InstallerWindow window_;
    std::optional<AppDelegate> delegate_;
};

} // namespace installer::test
