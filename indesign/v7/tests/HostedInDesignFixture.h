#pragma once

// The whole version 7 load against the simulated InDesign hosted in the test's process: a
// prepared copy of the example open in it (the sample in front), this process registered as
// the running InDesign CC 2015, and the program's real session (window, controllers) and
// script object, the script sending in-process. The picture folder lies on a volume of a fixed
// name, so HFS paths, volumes and folders read the same on every machine.

#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "indesign/common/InDesignWindow.h"
#include "indesign/testsupport/InDesignRegistration.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace e2e {

using testsupport::waitUntil;

inline const QString kVolumeName = QStringLiteral("Orvella Disk");

class HostedInDesignFixture {
public:
    // Makes the documents in the tree and answers their paths, the front one first.
    using DocumentMaker = std::function<QStringList(testsupport::FixtureTree& tree)>;

    // The example, the sample in front.
    HostedInDesignFixture();
    explicit HostedInDesignFixture(const DocumentMaker& makeDocuments);
    ~HostedInDesignFixture();
    HostedInDesignFixture(const HostedInDesignFixture&) = delete;
    HostedInDesignFixture& operator=(const HostedInDesignFixture&) = delete;

    // The program's start: preferences loaded, the window key, the first activation.
    void start();
    // The user leaves for InDesign and comes back.
    void switchBackFromInDesign();

    sim::indesign::Application& app() { return host.application(); }
    sim::indesign::OpenDocument& sample();
    sim::indesign::OpenDocument& front();
    QString picture(const QString& name) const { return tree.path("work/pictures/" + name); }

    // In id order: the display order is the user's sorting.
    static std::vector<qint64> displayedIDs();
    static std::vector<qint64> selectedIDs();

    testsupport::FixtureTree tree;
    sim::indesign::HostedInDesign host;
    QString samplePath;
    QString secondPath;
    std::unique_ptr<workspace::Registration> registration;
    WindowCallbacks callbacks;
    AEInDesignScript script;
    ThumbnailExports7 exports;
    BrowserSession session;
    MainWindow& mainWindow;
    InDesignWindow& window;
    int reloads = 0; // full reloads after the first load
};

// The version 7 application's profile, under a test's own bundle identifier.
BrowserProfile Orvella7TestProfile();

} // namespace e2e
