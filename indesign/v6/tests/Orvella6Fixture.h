#pragma once

// The whole version 6 load against the simulated InDesign CC 2014 served from a thread of the
// test's process: a prepared copy of the example open in it (the sample in front), the
// program's real window (its nib, the link tool over the channel and the search panel among its
// tool forms), glue, documents form and updater, and a bundle of the test's own (version 6.0.0)
// whose Scripts folder holds the script the test asks for (CalledMethods as built, the test script,
// or none), with the class operations installed as the program's main installs them. The
// picture folder lies on a volume of a fixed name, so HFS paths read the same everywhere.

#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Nib.h"
#include "indesign/v6/InDesign6Window.h"
#include "indesign/v6/ScriptChannel.h"
#include "indesign/v6/tests/ThreadedInDesign.h"
#include "platform/softwareupdate/Updater.h"
#include "tests/support/FixtureTree.h"

#include <QLabel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace e2e6 {

inline const QString kVolumeName = QStringLiteral("Orvella Disk");
inline const QString kCalledMethods = QStringLiteral(ORVELLA_CALLED_METHODS6);
inline const QString kTestScript = QStringLiteral(ORVELLA_TEST_SCRIPT);
// The test program's bundle identifier: its preferences' domain and its cache folder.
inline const QString kTestBundleIdentifier = QStringLiteral("com.example.Orvella6Test");

// The InDesign serving the documents, and the window's form (the version 6 one where empty).
struct Orvella6Host {
    QString name = QStringLiteral("Adobe InDesign CC 2014");
    QString shortVersion = QStringLiteral("10.2.0");
    InDesign6WindowForm windowForm = {};
};

class Orvella6Fixture {
public:
    using DocumentMaker = std::function<QStringList(testsupport::FixtureTree& tree)>;

    // The example; the script file laid into the bundle as CalledMethods.scpt (none without).
    explicit Orvella6Fixture(std::optional<QString> script = kCalledMethods);
    Orvella6Fixture(std::optional<QString> script, const DocumentMaker& makeDocuments,
        const Orvella6Host& host = {});
    ~Orvella6Fixture();
    Orvella6Fixture(const Orvella6Fixture&) = delete;
    Orvella6Fixture& operator=(const Orvella6Fixture&) = delete;

    // The program's start: preferences loaded, the window key, the first activation.
    void start();
    // The user leaves for InDesign and comes back.
    void switchBackFromInDesign();
    QLabel& stateText() { return *mainWindow.noDocumentInfoTextField(); }

    testsupport::FixtureTree tree;
    ThreadedInDesign indesign;
    QStringList documents; // front first
    ScriptChannel channel;
    indesign::InDesignRequests glue;
    InDesign6Documents documentsForm;
    softwareupdate::Updater updater;
    InDesign6Nib nib;
    BrowserSession& session;
    MainWindow& mainWindow;
    InDesign6Window& window;
    int reloads = 0; // full reloads after the first load
};

// The example's documents prepared in the tree, the sample first.
QStringList exampleDocuments(testsupport::FixtureTree& tree);

} // namespace e2e6
