// Orvella5ID's window form through the real window, glue, documents form and its script
// CalledMethods as built, beside the simulated InDesign CS6 (and CS5) served from threads of
// the test's process.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "indesign/v5/InDesign5Window.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "platform/workspace/Workspace.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace e2e6 {
namespace {

using sim::indesign::Application;
using testsupport::waitUntil;

const QString kCalledMethods5 = QStringLiteral(ORVELLA_CALLED_METHODS5);
constexpr int kSamplePictures = 16;

Orvella6Host cs6()
{
    return { QStringLiteral("Adobe InDesign CS6"), QStringLiteral("8.0.1"),
        [](MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile,
            InDesignDocuments& documents, const ScriptChannel& channel) {
            return std::make_unique<InDesign5Window>(
                mainWindow, actions, profile, documents, channel);
        } };
}

// Orvella5ID's window beside CS6 with the example open.
struct Orvella5Fixture : Orvella6Fixture {
    explicit Orvella5Fixture(std::optional<QString> script = kCalledMethods5,
        const DocumentMaker& makeDocuments = exampleDocuments)
        : Orvella6Fixture(std::move(script), makeDocuments, cs6())
    {
    }
    InDesign5Window& window5() { return static_cast<InDesign5Window&>(window); }

    // Opens a copy of the second layout in InDesign: one document more.
    void openAnotherDocument()
    {
        const QString copy = tree.path("work/Third Layout.indd");
        QFile::copy(documents[1], copy);
        indesign.run([&](Application& app) { ASSERT_TRUE(app.open(copy)); });
    }
};

// A bundle of that name and identifier in the tree, registered as running in this process.
std::unique_ptr<workspace::Registration> registerBundle(
    testsupport::FixtureTree& tree, const QString& name, const QString& identifier)
{
    const QString path = tree.path("Applications/" + name + ".app");
    if (!QFile::exists(path + "/Contents/Info.plist"))
        tree.add("Applications/" + name + ".app/Contents/Info.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "\t<key>CFBundleIdentifier</key>\n\t<string>"
                + identifier.toUtf8() + "</string>\n</dict>\n</plist>\n");
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
    return bundle
        ? workspace::Registration::registerProcess(QCoreApplication::applicationPid(), *bundle, {})
        : nullptr;
}

QStringList frontToBackNames()
{
    QStringList names;
    for (const QVariant& app :
        CopyLaunchedApplicationsInFrontToBackOrder().value_or(QVariantList()))
        names << app.toMap().value("NSApplicationName").toString();
    return names;
}

qint64 selectedCount()
{
    qint64 selected = 0;
    for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i)
        selected += G_DISPLAYPICLIST[std::size_t(i)].selected ? 1 : 0;
    return selected;
}

TEST(Orvella5Window, TheFirstLoadComesWhenTheWindowFirstBecomesKey)
{
    Orvella5Fixture f;
    f.window.awakeFromNib();
    f.window.applicationDidBecomeActive();
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
    f.window.windowDidBecomeKey();
    EXPECT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    f.window.windowDidBecomeKey();
    f.window.applicationDidResignActive();
    f.window.applicationDidBecomeActive();
    EXPECT_EQ(f.reloads, 0);
}

TEST(Orvella5Window, WithoutAnAcceptedInDesignTheStateTextSaysSo)
{
    Orvella5Fixture f(kCalledMethods5, [](testsupport::FixtureTree&) { return QStringList(); });
    f.indesign.unregister();
    f.start();
    f.mainWindow.show();
    EXPECT_EQ(f.stateText().text(), "Adobe InDesign CS5/5.5 \nor CS6 not running");
    EXPECT_FALSE(f.stateText().isHidden());
    f.mainWindow.grab().save(testsupport::screenshotsFolder() + "/orvella5-not-running.png");
}

// In the background a document opened in InDesign is loaded within about a second; in front
// nothing is polled.
TEST(Orvella5Window, InTheBackgroundInDesignIsPolledEverySecond)
{
    Orvella5Fixture f;
    f.start();
    ASSERT_EQ(G_NUMBEROFDOCUMENTS, 2);
    EXPECT_FALSE(f.window5().pollIsScheduled());

    f.window.applicationDidResignActive();
    EXPECT_TRUE(f.window5().pollIsScheduled());
    f.openAnotherDocument();
    EXPECT_TRUE(waitUntil([&] { return f.reloads == 1; }, 1600));
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 3);
    // Quiet steps change nothing.
    EXPECT_FALSE(waitUntil([&] { return f.reloads > 1; }, 1300));

    f.window.applicationDidBecomeActive();
    EXPECT_FALSE(f.window5().pollIsScheduled());
    f.indesign.run([&](Application& app) { ASSERT_TRUE(app.bringToFront("Sample Layout.indd")); });
    EXPECT_FALSE(waitUntil([&] { return f.reloads > 1; }, 1300));
}

TEST(Orvella5Window, AfterAnInDesignEndedInTheBackgroundOneStepComesASecondLater)
{
    Orvella5Fixture f;
    f.start();
    const QVariantMap cs5 { { "NSApplicationPath", "/Applications/Adobe InDesign CS5.app" } };
    const QVariantMap other { { "NSApplicationPath", "/Applications/Mail.app" } };
    // The workspace may still announce the InDesigns of earlier tests: their step passes.
    f.window.applicationDidResignActive();
    waitUntil([] { return false; }, 300);
    f.window.applicationDidBecomeActive();
    waitUntil([] { return false; }, 1200);
    ASSERT_FALSE(f.window5().oneInDesignHasTerminated());
    ASSERT_EQ(f.reloads, 0);

    // Without a timer, activation does nothing and the flag stays.
    emit NSWorkspace::sharedWorkspace()->didTerminateApplication(other);
    EXPECT_FALSE(f.window5().oneInDesignHasTerminated());
    emit NSWorkspace::sharedWorkspace()->didTerminateApplication(cs5);
    EXPECT_TRUE(f.window5().oneInDesignHasTerminated());
    f.window.applicationDidBecomeActive();
    EXPECT_TRUE(f.window5().oneInDesignHasTerminated());

    f.window.applicationDidResignActive();
    f.window.applicationDidBecomeActive();
    EXPECT_FALSE(f.window5().oneInDesignHasTerminated());
    EXPECT_FALSE(f.window5().pollIsScheduled());
    f.openAnotherDocument();
    EXPECT_FALSE(waitUntil([&] { return f.reloads > 0; }, 700));
    EXPECT_TRUE(waitUntil([&] { return f.reloads == 1; }, 1000));
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 3);
}

// One poll step against what changed in InDesign, and what stops it.
TEST(Orvella5Window, APollStepReloadsOnAnyDifferenceUnlessAToolWorksOnTheLists)
{
    const auto reorder = [](Application& app) {
        auto& graphics = app.documentAt(0).value()->document.graphics;
        graphics.swapItemsAt(0, 1);
    };
    const auto openCopy = [](Orvella5Fixture& f) { f.openAnotherDocument(); };
    const struct {
        const char* description;
        std::function<void(Orvella5Fixture&)> change;
        bool* flag;
        std::optional<QString> script;
        int reloads;
    } cases[] = {
        { "nothing changed", [](Orvella5Fixture&) {}, nullptr, kCalledMethods5, 0 },
        { "another document count", openCopy, nullptr, kCalledMethods5, 1 },
        { "another front document",
            [](Orvella5Fixture& f) {
                f.indesign.run(
                    [](Application& app) { ASSERT_TRUE(app.bringToFront("Second Layout.indd")); });
            },
            nullptr, kCalledMethods5, 1 },
        { "the same ids reordered", [&](Orvella5Fixture& f) { f.indesign.run(reorder); }, nullptr,
            kCalledMethods5, 1 },
        { "no front document path: version 6's script",
            [&](Orvella5Fixture& f) { f.indesign.run(reorder); }, nullptr, kCalledMethods, 0 },
        { "the rename preview open", openCopy, &gPreviewRenameWindowOpen, kCalledMethods5, 0 },
        { "a rename running", openCopy, &gRenamingInProgress, kCalledMethods5, 0 },
        { "a search running", openCopy, &gSearchInProgress, kCalledMethods5, 0 },
        { "a relink of search results running", openCopy, &gRelinkingSearchResultsInProgress,
            kCalledMethods5, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Orvella5Fixture f(c.script);
        f.start();
        ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
        f.window.applicationDidResignActive();
        c.change(f);
        if (c.flag)
            *c.flag = true;
        f.window.updateOrvella();
        EXPECT_EQ(f.reloads, c.reloads);
        EXPECT_FALSE(updateOrvellaInProgress);
        if (c.flag)
            *c.flag = false;
    }
}

TEST(Orvella5Window, AStepWaitsForAPanelOfOrvellaToClose)
{
    Orvella5Fixture f;
    f.start();
    f.mainWindow.show();
    f.window.applicationDidResignActive();
    QDialog panel(&f.mainWindow);
    panel.setModal(true);
    panel.show();
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    f.openAnotherDocument();
    f.window.updateOrvella();
    EXPECT_FALSE(waitUntil([&] { return f.reloads > 0; }, 1300)); // the timer's steps too
    EXPECT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);

    panel.hide();
    EXPECT_TRUE(waitUntil([&] { return f.reloads == 1; }, 500));
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 3);
}

// The step waits on timers while InDesign shows a modal dialog, then runs; the message goes
// at the end.
TEST(Orvella5Window, AStepWaitsForInDesignsModalDialogWithoutBlocking)
{
    Orvella5Fixture f;
    f.start();
    f.window.applicationDidResignActive();
    f.indesign.run([](Application& app) { app.setModalDialogOpen(true); });
    f.openAnotherDocument();
    f.window.updateOrvella();
    EXPECT_TRUE(f.window5().isWaitingForModalDialog());
    EXPECT_EQ(f.stateText().text(), "A modal dialog is open \nin Adobe InDesign CS6");
    EXPECT_FALSE(waitUntil([&] { return f.reloads > 0; }, 1300));

    f.indesign.run([](Application& app) { app.setModalDialogOpen(false); });
    EXPECT_TRUE(waitUntil([&] { return f.reloads == 1; }, 1500));
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 3);
    EXPECT_TRUE(f.stateText().isHidden());
}

// All equal, InDesign's selection is taken over only with InDesign in front.
TEST(Orvella5Window, AQuietStepFollowsInDesignsSelectionWithInDesignInFront)
{
    for (const bool indesignInFront : { true, false }) {
        SCOPED_TRACE(indesignInFront ? "InDesign in front" : "another application in front");
        Orvella5Fixture f;
        f.start();
        const auto other = registerBundle(f.tree, "Mail", "com.example.Mail");
        ASSERT_TRUE(other);
        f.window.applicationDidResignActive();
        f.indesign.run([](Application& app) {
            auto* open = app.documentAt(0).value();
            ASSERT_TRUE(app.select(*open, { 241, 250 }));
        });
        ASSERT_TRUE(indesignInFront ? f.indesign.activate() : other->activate());
        f.window.updateOrvella();
        EXPECT_EQ(f.reloads, 0);
        EXPECT_EQ(selectedCount(), indesignInFront ? 2 : 0);
    }
}

// A step with Orvella in front brings InDesign forward and Orvella again in front of it.
TEST(Orvella5Window, WithOrvellaInFrontAStepBringsInDesignForwardAndOrvellaBack)
{
    Orvella5Fixture f;
    f.start();
    const auto other = registerBundle(f.tree, "Mail", "com.example.Mail");
    const auto own = registerBundle(f.tree, "Orvella6Test", kTestBundleIdentifier);
    ASSERT_TRUE(other && own);
    ASSERT_TRUE(other->activate());
    ASSERT_TRUE(own->activate());
    ASSERT_EQ(frontToBackNames().mid(0, 3),
        QStringList({ "Orvella6Test", "Mail", "Adobe InDesign CS6" }));

    // Named in front while its application is not active, as when a program that does not
    // register is in front: nothing is brought forward.
    f.window.applicationDidResignActive();
    f.window.updateOrvella();
    EXPECT_EQ(frontToBackNames().mid(0, 3),
        QStringList({ "Orvella6Test", "Mail", "Adobe InDesign CS6" }));

    // Active, as in the step after an InDesign ended.
    f.window.applicationDidBecomeActive();
    f.window.updateOrvella();
    EXPECT_EQ(frontToBackNames().mid(0, 3),
        QStringList({ "Orvella6Test", "Adobe InDesign CS6", "Mail" }));
}

// With CS5 and CS6 running, the loaded CS6 stays the one the handlers reach until a step sees
// that CS5 is now the one last in front, and reloads from it.
TEST(Orvella5Window, WithTwoInDesignsTheHandlersReachTheLoadedOne)
{
    Orvella5Fixture f;
    ThreadedInDesign cs5(f.tree, QStringLiteral("Adobe InDesign CS5"), QStringLiteral("7.0.4"));
    cs5.run([&](Application& app) { ASSERT_TRUE(app.open(f.documents[1])); });
    ASSERT_TRUE(f.indesign.activate());
    f.start();
    ASSERT_EQ(gInDesignAppPath, f.indesign.bundlePath());
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);

    ASSERT_TRUE(cs5.activate());
    EXPECT_EQ(f.window.determineRunningInDesign(), cs5.bundlePath());
    EXPECT_EQ(InDesign6Window::GetCurrentInDesignAppPath(), f.indesign.bundlePath());
    f.indesign.run([](Application& app) {
        auto* open = app.documentAt(0).value();
        ASSERT_TRUE(app.select(*open, { 241 }));
    });
    f.window.displaySelectedImages();
    EXPECT_EQ(selectedCount(), 1);

    f.window.applicationDidResignActive();
    f.window.updateOrvella();
    EXPECT_EQ(f.reloads, 1);
    EXPECT_EQ(gInDesignAppPath, cs5.bundlePath());
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3); // the second layout's pictures
}

} // namespace
} // namespace e2e6
