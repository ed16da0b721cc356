/*
 * Drives the window through its start, activation, reload and quit against a scripted InDesign,
 * and checks what it loads, shows and stores. A window event makes the window look for a running
 * InDesign and put questions to the script object, whose answers come back through the callbacks
 * into the program's global tables; a reduced scan then fills the picture lists. The fixture holds
 * both ends, so a test changes the scripted documents or the running programs, sends the next
 * event and compares counters, globals and widgets. The first scan needs both the first activation
 * and the key window, in either order.
 */
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/session/BrowserSession.h"
#include "browser/thumbnails/ThumbnailExports.h"
#include "browser/views/MainWindow.h"
#include "indesign/common/InDesignWindow.h"
#include "indesign/v7/InDesignCC2015.h"
#include "indesign/v7/WindowCallbacks.h"
#include "indesign/v7/tests/NullInDesignScript.h"
#include "platform/appkit/AlertService.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

struct Document {
    QString path;
    QVariantList graphicIDs;
    QVariantList selectedIDs;
};

// InDesign as its script object reports it, answering through the program's callbacks.
class ScriptedInDesign final : public NullInDesignScript {
public:
    explicit ScriptedInDesign(InDesignScriptCallbacks& callbacks)
        : callbacks_(callbacks)
    {
    }

    std::vector<Document> documents; // front first
    bool modalDialogOpen = false;
    // When false, getFrontDocumentPath() returns without calling back, as if InDesign had given no
    // answer.
    bool answersFrontPath = true;
    // When false, getAllGraphicIDs() returns an invalid QVariant, which differs from the empty
    // list of a document without graphics.
    bool answersGraphicIDs = true;
    qint64 loadError = 0;
    QString loadErrorMessage;
    int documentGlobalsLoads = 0;
    int modalDialogChecks = 0;
    // Arguments of the latest choice; empty until a document is chosen, which lets a test tell
    // that no request was made.
    std::optional<QVariantMap> documentChosen;

    bool isModalDialogOpen(const QString&) override
    {
        ++modalDialogChecks;
        return modalDialogOpen;
    }
    QVariant getNumberOfDocuments(const QString&) override { return qint64(documents.size()); }
    void loadDocumentGlobals(const QString&) override
    {
        ++documentGlobalsLoads;
        if (loadError != 0) {
            callbacks_.StoreLoadingDocumentGlobalsError(loadError, loadErrorMessage);
            return;
        }
        callbacks_.StoreDocumentInfo(QStringLiteral("Document"), 0, 0);
        // All the front document's graphics go on a single page named 1, so three ids give three
        // entries in G_PAGEINFOREC. Needs an open document, since front() has no value on an empty
        // list.
        callbacks_.StorePageInfo(
            QVariantList { QVariant(documents.front().graphicIDs) }, { "1" }, {});
    }
    void loadDocumentPaths(const QString&) override
    {
        QVariantList paths;
        for (const Document& document : documents)
            paths.append(document.path);
        callbacks_.StoreDocumentsPaths(paths);
    }
    void setInDesignDocumentByName(const QVariantMap& arguments) override
    {
        documentChosen = arguments;
        // Moves the chosen document to the front and keeps the order of the others: choosing C
        // from A, B, C gives C, A, B. A path that matches nothing leaves the list as it is.
        const auto chosen = std::find_if(documents.begin(), documents.end(),
            [&](const Document& d) { return d.path == arguments.value("documentPath"); });
        if (chosen != documents.end())
            std::rotate(documents.begin(), chosen, chosen + 1);
    }
    void getFrontDocumentPath(const QString&) override
    {
        if (answersFrontPath && !documents.empty())
            callbacks_.StoreFrontDocumentPath(documents.front().path);
    }
    QVariant getAllGraphicIDs(const QString&) override
    {
        if (!answersGraphicIDs || documents.empty())
            return {};
        return documents.front().graphicIDs;
    }
    void getSelectedImageIDs(const QString&) override
    {
        callbacks_.StoreSelectedImagesAndSetSelection(documents.front().selectedIDs);
    }

private:
    InDesignScriptCallbacks& callbacks_;
};

class NoExports final : public ThumbnailExports {
public:
    QVariant exportImageForWeb(const QVariantMap&, const std::atomic_bool&) override { return {}; }
    QVariant exportNoDiskPicture(const QVariantMap&, const std::atomic_bool&) override
    {
        return {};
    }
};

class CountingAlerts final : public appkit::AlertService {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
    int runAlert(const appkit::AlertRequest&) override { return 0; }
    QStringList runPanel(const appkit::PanelRequest&) override { return {}; }
};

// A bundle's Info.plist with the two values the search for a running InDesign goes by. They go
// into the XML as they are, so they must hold no markup characters.
QByteArray infoPlist(const QString& identifier, const QString& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleIdentifier</key>\n\t<string>"
        + identifier.toUtf8()
        + "</string>\n"
          "\t<key>CFBundleShortVersionString</key>\n\t<string>"
        + version.toUtf8() + "</string>\n</dict>\n</plist>\n";
}

using testsupport::waitUntil;

// The condition is never met, so waitUntil() keeps the event loop going for the whole time; its
// result says nothing and is dropped.
void runEventsFor(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

const QString kBundleIdentifier = QStringLiteral("com.example.OrvellaTest");
const QString kInDesignName = QStringLiteral("Adobe InDesign CC 2015");
// Same file name in two folders, so only the full path tells the documents apart.
const QString kBrochureA = QStringLiteral("/docs/a/Brochure.indd");
const QString kBrochureB = QStringLiteral("/docs/b/Brochure.indd");

// Public, so that the cases of the parameterized tests can change InDesign.
class Window7Test : public ::testing::Test {
public:
    // The session is a member and thus already built when this runs. The global state is reset
    // first, and InDesign must be registered before a test calls start(), or the window finds none
    // running.
    void SetUp() override
    {
        ResetBrowserState();
        indesign = runApplication(kInDesignName, "com.adobe.InDesign", "11.0.1");
        script.documents = { { kBrochureA, { 1, 2, 3 }, {} }, { kBrochureB, { 7, 8 }, {} } };
        // Once per full reload.
        session.actions().tools.search.clearSearchResultsList = [this] { ++reloads; };
    }

    void TearDown() override
    {
        // A test's alert service is a local variable that is gone by now, so the pointer to it
        // must be dropped.
        appkit::setAlertService(nullptr);
        ResetBrowserState();
    }

    // A running program of that bundle (this test process stands in for it); it quits when
    // the registration goes.
    std::unique_ptr<workspace::Registration> runApplication(
        const QString& name, const QString& identifier, const QString& version)
    {
        fixtures.add(name + ".app/Contents/Info.plist", infoPlist(identifier, version));
        const std::optional<NSBundle> bundle
            = NSBundle::bundleWithPath(fixtures.path(name + ".app"));
        QString error;
        auto registration = workspace::Registration::registerProcess(
            QCoreApplication::applicationPid(), *bundle, {}, &error);
        EXPECT_TRUE(registration) << error.toStdString();
        return registration;
    }

    QString indesignPath() { return fixtures.path(kInDesignName + ".app"); }

    // The program's start: preferences loaded, the window key, the first activation.
    void start()
    {
        window.awakeFromNib();
        window.windowDidBecomeKey();
        window.applicationDidBecomeActive();
    }

    static std::vector<qint64> selectedIDs()
    {
        std::vector<qint64> ids;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (record.selected)
                ids.push_back(record.pictureID);
        }
        return ids;
    }

    QLabel* stateText() const { return mainWindow.noDocumentInfoTextField(); }

    static BrowserProfile profile()
    {
        BrowserProfile profile;
        profile.bundleIdentifier = kBundleIdentifier;
        profile.thumbnailExports.cacheFolderName = kBundleIdentifier;
        return profile;
    }

    // The scan reduced to what the load cycle relies on: one record per graphic id, each on a
    // page of its own, so the sort by page keeps InDesign's order.
    void scan(qint64 transferType)
    {
        // Calls with another transfer type fill nothing and are not counted, so scans counts only
        // passes that rebuild the lists.
        if (transferType != 0)
            return;
        ++scans;
        const QVariantList ids = script.getAllGraphicIDs({}).toList();
        // The lists must have their size before the loop writes to them by index. ASSERT_EQ
        // returns from scan() alone; the calling test goes on, already marked as failed.
        ASSERT_EQ(InitializePictureListsInMemory(ids.size()), noErr);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            picinfo& record = G_FULLPICLIST[std::size_t(i)];
            record.pictureID = ids.at(i).toLongLong();
            record.name = QStringLiteral("p%1.jpg").arg(record.pictureID);
            record.posixPath = "/pics/" + record.name;
            record.hasDiskFile = 1;
            record.pageNumber = i + 1;
            G_DISPLAYPICLIST[std::size_t(i)] = record;
        }
        G_FULLPICCOUNT = ids.size();
        G_DISPLAYPICCOUNT = ids.size();
    }

    // The lambdas and the window keep references to this fixture's script and exports, so the
    // session built from this host must not outlive them.
    BrowserHost host()
    {
        return { [this](MainWindow& main, const BrowserActions& actions,
                     const BrowserProfile& profile) {
                    return std::make_unique<InDesignWindow>(
                        main, actions, profile, script, InDesignCC2015());
                },
            [this](qint64, qint64 transferType, ScanProgress&) { scan(transferType); }, exports };
    }

    // The order of these members matters: script takes callbacks, host() hands script and exports
    // to the session, and the references below reach into the session. Destruction runs backwards,
    // so the session goes while script and callbacks still exist.
    testsupport::FixtureTree fixtures;
    WindowCallbacks callbacks;
    ScriptedInDesign script { callbacks };
    NoExports exports;
    int scans = 0;
    BrowserSession session { profile(), host() };
    MainWindow& mainWindow = session.mainWindow();
    // The cast holds because the factory in host() makes an InDesignWindow.
    InDesignWindow& window = static_cast<InDesignWindow&>(session.window());
    std::unique_ptr<workspace::Registration> indesign;
    int reloads = 0;
};

// Activation alone loads the document data, and the scan waits until the window is key. A second
// key event must not scan again, as the first one has been served.
TEST_F(Window7Test, FirstScanWaitsForTheKeyWindow)
{
    window.awakeFromNib();
    window.applicationDidBecomeActive();
    EXPECT_EQ(script.documentGlobalsLoads, 1);
    EXPECT_EQ(scans, 0);

    window.windowDidBecomeKey();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3);
    EXPECT_EQ(mainWindow.pictureCountTextField()->text(), "3 pictures; 0 selected");

    window.windowDidBecomeKey();
    EXPECT_EQ(scans, 1);
}

TEST_F(Window7Test, FirstScanWaitsForTheFirstActivation)
{
    window.awakeFromNib();
    window.windowDidBecomeKey();
    EXPECT_EQ(script.documentGlobalsLoads, 0);
    EXPECT_EQ(scans, 0);

    window.applicationDidBecomeActive();
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(stateText()->isHidden());
    EXPECT_EQ(G_DOCUMENTPATH, (QStringList { kBrochureA, kBrochureB }));
    EXPECT_EQ(G_PAGEINFOREC.size(), 3);
    EXPECT_TRUE(mainWindow.reloadPictureListButton()->isEnabled());
}

// One change made to InDesign between two activations and the number of full reloads it must
// cause. The change gets the whole fixture, so it can touch the scripted documents and the running
// programs alike.
struct RecheckCase {
    const char* what;
    std::function<void(Window7Test&)> change;
    int reloads;
};

class Window7Recheck : public Window7Test, public ::testing::WithParamInterface<RecheckCase> { };

TEST_P(Window7Recheck, ActivationReloadsOnlyOnAChange)
{
    start();
    ASSERT_EQ(reloads, 0);
    GetParam().change(*this);
    window.applicationDidResignActive();
    window.applicationDidBecomeActive();
    EXPECT_EQ(reloads, GetParam().reloads);
    // A reload leaves the program in step with InDesign: nothing more to reload.
    window.applicationDidBecomeActive();
    EXPECT_EQ(reloads, GetParam().reloads);
}

// The graphic ids count as a set: 3, 1, 2 in place of 1, 2, 3 reloads nothing, while 1, 2, 4 does,
// though the number of graphics is still three.
INSTANTIATE_TEST_SUITE_P(Changes, Window7Recheck,
    ::testing::Values(RecheckCase { "nothing", [](Window7Test&) {}, 0 },
        RecheckCase { "ids reordered",
            [](Window7Test& t) {
                t.script.documents[0].graphicIDs = { 3, 1, 2 };
            },
            0 },
        RecheckCase { "an id replaced",
            [](Window7Test& t) {
                t.script.documents[0].graphicIDs = { 1, 2, 4 };
            },
            1 },
        RecheckCase { "a graphic added",
            [](Window7Test& t) { t.script.documents[0].graphicIDs.append(9); }, 1 },
        RecheckCase {
            "a document closed", [](Window7Test& t) { t.script.documents.pop_back(); }, 1 },
        RecheckCase { "another document in front",
            [](Window7Test& t) {
                auto& documents = t.script.documents;
                std::swap(documents[0], documents[1]);
            },
            1 },
        RecheckCase { "InDesign quit", [](Window7Test& t) { t.indesign.reset(); }, 1 },
        RecheckCase { "another InDesign",
            [](Window7Test& t) {
                // The new program is registered before the assignment drops the old one, so both
                // run for a moment; by the next activation only version 11.2 is left.
                t.indesign = t.runApplication("InDesign 2", "com.adobe.InDesign", "11.2");
            },
            1 },
        RecheckCase { "no front document path answered",
            [](Window7Test& t) {
                auto& script = t.script;
                script.answersFrontPath = false;
                // The ids change as well, so the expected 0 shows that without a front path a
                // changed list is not acted on.
                script.documents[0].graphicIDs = { 4 };
            },
            0 },
        RecheckCase { "no graphic ids answered",
            [](Window7Test& t) {
                // No answer must not be read as a document without graphics, or a question that
                // failed would cause a reload.
                auto& script = t.script;
                script.answersGraphicIDs = false;
            },
            0 }),
    [](const ::testing::TestParamInfo<RecheckCase>& info) {
        // Test names allow only letters, digits and underscores, so "an id replaced" becomes
        // an_id_replaced.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(Window7Test, NoRecheckWhileAToolRunsOrInTheBackground)
{
    start();
    // Changed before the loop, so that each of the calls below has a difference it would reload
    // for if nothing held it back.
    script.documents[0].graphicIDs = { 1, 2, 4 };
    // The flags are raised one at a time: each must hold back the re-check by itself.
    for (bool* flag : { &gRenamingInProgress, &gPreviewRenameWindowOpen, &gSearchInProgress,
             &gRelinkingSearchResultsInProgress }) {
        *flag = true;
        window.applicationDidBecomeActive();
        *flag = false;
    }
    // In the background even a direct call of updateOrvella() asks nothing.
    window.applicationDidResignActive();
    window.updateOrvella();
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(script.modalDialogChecks, 1); // only the first load asked InDesign anything

    // The skipped change is not lost: the next activation with no tool running finds id 4 and
    // reloads once.
    window.applicationDidBecomeActive();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(updateOrvellaInProgress);
}

TEST_F(Window7Test, StateTextTellsWhatIsMissing)
{
    indesign.reset();
    start();
    EXPECT_FALSE(stateText()->isHidden());
    EXPECT_EQ(stateText()->text(), "Adobe InDesign CC 2015 not running");
    EXPECT_FALSE(mainWindow.reloadPictureListButton()->isEnabled());
    EXPECT_FALSE(mainWindow.documentsPopUp()->isEnabled());
    EXPECT_EQ(mainWindow.pictureCountTextField()->text(), "No pictures to display");

    indesign = runApplication(kInDesignName, "com.adobe.InDesign", "11.0.1");
    // std::exchange empties the scripted list and keeps its documents for the last step, so
    // InDesign runs with nothing open.
    const std::vector<Document> documents = std::exchange(script.documents, {});
    window.applicationDidBecomeActive();
    EXPECT_EQ(stateText()->text(), "No document is currently open in InDesign CC 2015");
    EXPECT_FALSE(stateText()->isHidden());

    script.documents = documents;
    window.applicationDidBecomeActive();
    EXPECT_TRUE(stateText()->isHidden());
    EXPECT_TRUE(mainWindow.reloadPictureListButton()->isEnabled());
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3);
}

TEST_F(Window7Test, UsesTheFirstRunningInDesignCC2015)
{
    // The fixture's own InDesign, version 11.0.1, would match in each case.
    indesign.reset();
    const struct {
        std::vector<std::pair<const char*, const char*>> running; // bundle id, short version
        int used; // index into running, -1 for none
    } cases[] = {
        { { { "com.adobe.InDesign", "11.0" } }, 0 },
        { { { "com.adobe.InDesign", "11" } }, -1 },
        { { { "com.adobe.InDesign", "10.2" } }, -1 },
        { { { "com.adobe.InDesign", "1.1.0" } }, -1 },
        { { { "com.adobe.InDesign", "12.0" } }, -1 },
        { { { "com.adobe.Illustrator", "11.0" } }, -1 },
        { { { "com.adobe.InDesign", "10.0" }, { "com.adobe.InDesign", "11.2" } }, 1 },
        { { { "com.adobe.InDesign", "11.0" }, { "com.adobe.InDesign", "11.4" } }, 0 },
    };
    // Runs on over the cases, so no two programs share a bundle folder: the 10.0 and 11.2 pair
    // become App 7 and App 8.
    int bundle = 0;
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<workspace::Registration>> running;
        QStringList paths;
        for (const auto& [identifier, version] : c.running) {
            const QString name = QStringLiteral("App %1").arg(++bundle);
            running.push_back(runApplication(name, identifier, version));
            paths.append(fixtures.path(name + ".app"));
        }
        const std::optional<QString> used = window.runningInDesignFullPath(1);
        if (c.used < 0) {
            EXPECT_FALSE(used) << c.running.back().second;
            continue;
        }
        EXPECT_EQ(used.value_or("none"), paths.at(c.used)) << c.running.back().second;
        EXPECT_FALSE(window.runningInDesignFullPath(2)); // kind 1 is the only kind
    }
}

TEST_F(Window7Test, ScriptErrorStopsTheLoadAndIsShown)
{
    script.loadError = 30486;
    script.loadErrorMessage = "The document cannot be read.";
    start();
    EXPECT_EQ(script.documentGlobalsLoads, 1);
    EXPECT_EQ(scans, 0);
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 0);
    EXPECT_FALSE(stateText()->isHidden());
    EXPECT_EQ(stateText()->text(), "The document cannot be read.");

    // With no message from InDesign the text must at least name the error number.
    script.loadErrorMessage.clear();
    window.resetAndLoadAgain();
    EXPECT_TRUE(stateText()->text().contains("30486")) << stateText()->text().toStdString();

    // Any other error lets the load go on.
    script.loadError = 12;
    window.resetAndLoadAgain();
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(stateText()->isHidden());
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3);
}

TEST_F(Window7Test, ModalDialogWaitLeavesTheWindowResponsive)
{
    script.modalDialogOpen = true;
    start();
    EXPECT_TRUE(window.isWaitingForModalDialog());
    EXPECT_EQ(script.documentGlobalsLoads, 0);
    EXPECT_FALSE(stateText()->isHidden());
    EXPECT_EQ(stateText()->text(), "A modal dialog is open in Adobe InDesign CC 2015");
    EXPECT_FALSE(mainWindow.reloadPictureListButton()->isEnabled());

    std::vector<int> order;
    // Queued while the wait is on. Both must run once it ends, in the order they were added, which
    // gives 1, 2.
    WaitForNoModalDialogInInDesign([&] { order.push_back(1); });
    WaitForNoModalDialogInInDesign([&] { order.push_back(2); });
    bool otherWorkRan = false;
    // A timer that fires during the wait shows that the wait returns to the event loop and does
    // not block it.
    QTimer::singleShot(50, [&] { otherWorkRan = true; });
    runEventsFor(1200);
    EXPECT_TRUE(otherWorkRan);
    EXPECT_TRUE(window.isWaitingForModalDialog());
    EXPECT_GE(script.modalDialogChecks, 3);
    EXPECT_TRUE(order.empty());

    script.modalDialogOpen = false;
    ASSERT_TRUE(waitUntil([&] { return !window.isWaitingForModalDialog(); }, 3000));
    // The load held back at the start is now made up for, once, although two callbacks were
    // waiting as well.
    EXPECT_EQ(script.documentGlobalsLoads, 1);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(stateText()->isHidden());
    EXPECT_TRUE(mainWindow.reloadPictureListButton()->isEnabled());
}

TEST_F(Window7Test, ModalDialogWaitEndsWhenInDesignQuits)
{
    start();
    script.modalDialogOpen = true;
    window.applicationDidBecomeActive();
    ASSERT_TRUE(window.isWaitingForModalDialog());
    window.applicationDidBecomeActive(); // a pending wait already ends in a re-check
    // The dialog flag stays true, so only the quit can end the wait.
    indesign.reset();

    ASSERT_TRUE(waitUntil([&] { return !window.isWaitingForModalDialog(); }, 3000));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(stateText()->text(), "Adobe InDesign CC 2015 not running");
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
}

TEST_F(Window7Test, StateTextComesBackAfterAWaitThatChangedNothing)
{
    script.documents.clear();
    start();
    script.modalDialogOpen = true;
    window.applicationDidBecomeActive();
    EXPECT_TRUE(stateText()->text().startsWith("A modal dialog is open in "));

    script.modalDialogOpen = false;
    ASSERT_TRUE(waitUntil([&] { return !window.isWaitingForModalDialog(); }, 3000));
    // The re-check finds no change and reloads nothing, so the text that the dialog message
    // replaced has to be put back without a reload.
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(stateText()->isHidden());
    EXPECT_EQ(stateText()->text(), "No document is currently open in InDesign CC 2015");
}

TEST_F(Window7Test, DocumentsPopUpChoosesTheDocumentByItsFullPath)
{
    start();
    QComboBox* popUp = mainWindow.documentsPopUp();
    // Item 0 carries the front document's name and the documents follow from item 1, so two
    // documents make three items. The check mark is on the front one, and the full path in the
    // tooltip tells the two equal names apart.
    ASSERT_EQ(popUp->count(), 3);
    EXPECT_EQ(popUp->itemText(0), "Brochure.indd");
    EXPECT_EQ(popUp->itemData(1, Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(popUp->itemData(2, Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_EQ(popUp->itemData(2, Qt::ToolTipRole), kBrochureB);

    // Item 0 is no document to choose, 3 lies past the last item and -1 means no item; none may
    // reach the script.
    for (const int ignored : { 0, 3, -1 }) {
        window.documentsPopUpAction(ignored);
        EXPECT_FALSE(script.documentChosen) << ignored;
    }
    EXPECT_EQ(reloads, 0);

    // Item 2 is the second document, entry 1 of G_DOCUMENTPATH. The script moves it to the front,
    // so after the reload it is entry 0 and its ids 7 and 8 make two pictures.
    window.documentsPopUpAction(2);
    ASSERT_TRUE(script.documentChosen);
    EXPECT_EQ(script.documentChosen->value("documentPath"), kBrochureB);
    EXPECT_EQ(script.documentChosen->value("documentName"), "Brochure.indd");
    EXPECT_EQ(script.documentChosen->value("indesignPath"), indesignPath());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(G_DOCUMENTPATH.value(0), kBrochureB);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 2);
}

TEST_F(Window7Test, FollowsInDesignsSelectionWhenAsked)
{
    // 99 belongs to no picture and is passed over; 3 and 1 select two records, which come back in
    // list order as 1, 3.
    script.documents[0].selectedIDs = { 3, 1, 99 };
    start();
    EXPECT_EQ(selectedIDs(), (std::vector<qint64> { 1, 3 }));
    EXPECT_EQ(mainWindow.pictureCountTextField()->text(), "3 pictures; 2 selected");

    Globals::setPreferenceValue("displayPictureSelections", false);
    window.resetAndLoadAgain();
    EXPECT_TRUE(selectedIDs().empty());
}

TEST_F(Window7Test, ReloadButtonBeepsWhileASearchRuns)
{
    CountingAlerts alerts;
    appkit::setAlertService(&alerts);
    start();
    // Either flag alone must turn the click into a beep, so two clicks give two beeps and no
    // reload.
    for (bool* flag : { &gSearchInProgress, &gRelinkingSearchResultsInProgress }) {
        *flag = true;
        mainWindow.reloadPictureListButton()->click();
        *flag = false;
    }
    EXPECT_EQ(alerts.beeps, 2);
    EXPECT_EQ(reloads, 0);
    mainWindow.reloadPictureListButton()->click();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3);
}

TEST_F(Window7Test, ThumbnailCacheIsEmptiedAtStart)
{
    const QString base = qEnvironmentVariable("XDG_CACHE_HOME") + "/" + kBundleIdentifier;
    const QString cache = base + "/Thumbnails";
    // Leftovers of an earlier run, in a subfolder, so the emptying has to go below the top level.
    ASSERT_TRUE(QDir().mkpath(cache + "/old"));
    QFile(cache + "/old/1.jpg").open(QIODevice::WriteOnly);

    window.awakeFromNib();
    EXPECT_EQ(G_TEMPFOLDERPATH.value_or("none"), cache);
    EXPECT_TRUE(QDir(cache).isEmpty());

    // A link of that name to a folder elsewhere: that folder keeps its files, no cache.
    const QString elsewhere = fixtures.addFolder("elsewhere");
    const QString kept = fixtures.add("elsewhere/keep.jpg", "picture");
    ASSERT_TRUE(QDir(cache).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, cache));
    // Emptying through the link would delete keep.jpg, so the folder is refused and the path left
    // unset.
    window.createTempThumbnailFolder();
    EXPECT_FALSE(G_TEMPFOLDERPATH);
    EXPECT_TRUE(QFile::exists(kept));

    // A plain file of that name: no cache, the file untouched.
    ASSERT_TRUE(QFile::remove(cache));
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();
    window.createTempThumbnailFolder();
    EXPECT_FALSE(G_TEMPFOLDERPATH);
    QFile reread(cache);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), "not a folder");
}

TEST_F(Window7Test, QuitStoresTheWindowSizeForTheNextStart)
{
    window.awakeFromNib();
    mainWindow.resize(1200, 820);
    window.cleanUpBeforeTerminating();

    const QVariantMap stored
        = CFPreferencesCopyAppValue(kPreferencesValueName, kCFPreferencesCurrentApplication)
              .toMap();
    EXPECT_EQ(stored.value("windowWidth").typeId(), QMetaType::Double);
    EXPECT_EQ(stored.value("windowWidth").toDouble(), 1200.0);
    EXPECT_EQ(stored.value("windowHeight").toDouble(), 820.0);
    // The values must be in a file, not just in the preferences held in memory, or a later start
    // would not find them.
    const std::optional<QString> file
        = cfprefs::preferencesFilePath(QCoreApplication::applicationName());
    ASSERT_TRUE(file);
    EXPECT_TRUE(QFile::exists(*file));

    // A different size first, so 1200 by 820 can come only from the stored values.
    mainWindow.resize(900, 700);
    window.awakeFromNib();
    EXPECT_EQ(mainWindow.size(), QSize(1200, 820));
}

// Done (or a termination signal) writes the preferences, and the quit then closes the window:
// a save that fails is told once, with the file it could not write.
TEST_F(Window7Test, AFailedSaveAtQuitIsToldOnce)
{
    struct Alerts final : appkit::AlertService {
        std::vector<appkit::AlertRequest> shown;
        void beep() override { }
        int runAlert(const appkit::AlertRequest& request) override
        {
            shown.push_back(request);
            return 0;
        }
        QStringList runPanel(const appkit::PanelRequest&) override { return {}; }
    } alerts;
    appkit::setAlertService(&alerts);
    window.awakeFromNib();
    // The preferences' folder would lie under a plain file.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // not-a-folder is a plain file, so no config folder can be made under it and a save there
    // fails.
    qputenv("XDG_CONFIG_HOME", (fixtures.add("not-a-folder", "x") + "/config").toUtf8());
    window.cleanUpBeforeTerminating();
    mainWindow.close();
    // Put back before the checks, so that a failed ASSERT cannot leave later tests with the
    // unusable path.
    qputenv("XDG_CONFIG_HOME", configHome);

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Your settings could not be saved.");
    EXPECT_TRUE(alerts.shown[0].informativeText.contains("not-a-folder/config/"))
        << alerts.shown[0].informativeText.toStdString();
}

TEST_F(Window7Test, SplitViewKeepsTheListWideEnough)
{
    using Subview = Window::SplitSubview;
    // The list side may change width at 522 and not at 521. The information side needs a list that
    // wide too and must itself be wide enough: 300 beside 700 may change, 294 beside 700 or 300
    // beside 521 may not.
    const struct {
        int info;
        int list;
        bool infoAdjusts;
        bool listAdjusts;
    } decisions[] = {
        { 300, 700, true, true },
        { 294, 700, false, true },
        { 300, 521, false, false },
        { 100, 522, false, true },
    };
    for (const auto& d : decisions) {
        EXPECT_EQ(Window::splitViewShouldAdjustSizeOfSubview(Subview::PictureInfo, d.info, d.list),
            d.infoAdjusts)
            << d.info << " " << d.list;
        EXPECT_EQ(Window::splitViewShouldAdjustSizeOfSubview(Subview::ListAndTools, d.info, d.list),
            d.listAdjusts)
            << d.info << " " << d.list;
    }

    window.awakeFromNib();
    mainWindow.show();
    QSplitter* split = mainWindow.mainSplitView();
    QWidget* info = mainWindow.pictureInfoSplitViewSubview();
    QWidget* list = mainWindow.listAndToolsSplitViewSubview();
    // Widths are set only after the shown window has been laid out; setSizes() shares out the
    // width the splitter has at that moment.
    ASSERT_TRUE(waitUntil([&] { return split->width() > 900; }));

    split->setSizes({ 5000, 10 });
    EXPECT_GE(list->width(), 521);

    // A narrow information side keeps its width when the window grows; a wide one grows too.
    split->setSizes({ 250, split->width() - 250 });
    // Measured, not taken as 250, since the splitter may settle on a slightly different width.
    const int narrow = info->width();
    mainWindow.resize(mainWindow.width() + 200, mainWindow.height());
    ASSERT_TRUE(waitUntil([&] { return list->width() > 700; }));
    EXPECT_EQ(info->width(), narrow);

    // 400 is above the limit, so part of the 200 added to the window must reach this side too.
    split->setSizes({ 400, split->width() - 400 });
    const int wide = info->width();
    mainWindow.resize(mainWindow.width() + 200, mainWindow.height());
    ASSERT_TRUE(waitUntil([&] { return info->width() > wide; }));
    mainWindow.hide();
}

} // namespace
