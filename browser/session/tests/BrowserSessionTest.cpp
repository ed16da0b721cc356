// The session as a deliverable uses it: its controllers connected and installed, the menus,
// and what the profile decides (names, status codes, preference schema and domain, Done).
#include "browser/session/BrowserSession.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/PictureLists.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"
#include "browser/thumbnails/ThumbnailExports.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/tools/Panels.h"
#include "browser/views/MainWindow.h"
#include "browser/window/ContextualMenu.h"
#include "browser/window/SortingController.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"
#include "platform/cfprefs/PropertyList.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// A window form without a host: nothing to detect, load or wait for.
class HostlessWindow final : public Window {
public:
    using Window::Window;
    // Does nothing, as do the other overrides of this class that take no completion callback and
    // answer no value.
    void updateOrvella() override { }
    void checkForDocumentAndContentsChange() override { }
    // The callback must still run, at once and synchronously: work that a caller puts behind the
    // loading would otherwise stay undone.
    void runFullInDesignAndDocumentLoading(std::function<void()> done) override
    {
        if (done)
            done();
    }
    void loadDocument() override { }
    void initiateTraverseList() override { }
    // As with the loading above, there is no dialog to wait for, so the callback runs before this
    // returns.
    void waitForNoModalDialogInInDesign(std::function<void()> then) override
    {
        if (then)
            then();
    }
    std::optional<QString> runningInDesignFullPath(qint64) override { return std::nullopt; }
    qint64 determineInDesignDocumentCount() override { return 0; }
    void documentsPopUpAction(int) override { }
    void displaySelectedImages() override { }
};

class NoExports final : public ThumbnailExports {
public:
    // An invalid QVariant is the answer, so a test that reached an export would get no picture
    // from it.
    QVariant exportImageForWeb(const QVariantMap&, const std::atomic_bool&) override { return {}; }
    QVariant exportNoDiskPicture(const QVariantMap&, const std::atomic_bool&) override
    {
        return {};
    }
};

class BrowserSessionTest : public ::testing::Test {
protected:
    // Preferences, status codes and controller instances are shared by the whole process, so the
    // reset runs before the test and again after it. A test that fails halfway still gets the
    // second reset, since the destructor runs then too.
    BrowserSessionTest() { ResetBrowserState(); }
    ~BrowserSessionTest() override { ResetBrowserState(); }

    // The scan callback captures the fixture and writes into its scans, so a session made from
    // this host must end before the fixture does. The sessions below are locals of the test
    // bodies, which end first.
    BrowserHost host()
    {
        return { [](MainWindow& mainWindow, const BrowserActions& actions,
                     const BrowserProfile& profile) {
                    return std::make_unique<HostlessWindow>(mainWindow, actions, profile);
                },
            [this](qint64 pictureID, qint64 transferType, ScanProgress&) {
                scans.push_back({ pictureID, transferType });
            },
            exports };
    }

    // Finds an item by its menu's exact title, mnemonic ampersand included ("&View", not "View"),
    // and its position from 0. Separators are actions as well and count as positions. The answer
    // is null when no menu has the title or the position is past the end.
    static QAction* menuItem(MainWindow& window, const QString& menuTitle, int item)
    {
        for (QAction* menu : window.menuBar()->actions()) {
            if (menu->text() == menuTitle)
                return menu->menu()->actions().value(item);
        }
        return nullptr;
    }

    NoExports exports;
    std::vector<std::pair<qint64, qint64>> scans;
};

// Follows one session from stored preferences through loadControls to the menus. The preferences
// are written before loadControls runs, because that call carries them into the panels and the
// options sheet: panel 1 becomes the current tab, and width 123 becomes the text of the first
// column's field.
TEST_F(BrowserSessionTest, LoadingTheControlsSetsUpTheToolsAndTheMenusReachThem)
{
    Globals().loadPreferencesGlobals();
    Globals::setPreferenceValue(kCurrentPanelKey, qint64(1));
    Globals::setPreferenceValue(WidthColumnKey(0), qint64(123));
    BrowserProfile profile;
    profile.programName = QStringLiteral("Browser");
    profile.userGuideResource = QStringLiteral("Guide");
    BrowserSession session(profile, host());
    MainWindow& window = session.mainWindow();
    // Shown by hand first, so that the check after loadControls proves the call hid the view and
    // not that it had been hidden from the start.
    window.toolsView()->show();
    session.tableController().loadControls();

    EXPECT_TRUE(window.toolsView()->isHidden()); // "showTools" is off
    EXPECT_EQ(session.panels().panelView()->currentIndex(), 1);
    EXPECT_TRUE(Globals::preferenceValue("openWithOn").toBool());
    EXPECT_EQ(session.options().preferencesWindow().columnWidthTextField(0)->text(), "123");

    // Position 1 of the View menu stores view type 1.
    menuItem(window, "&View", 1)->trigger();
    EXPECT_EQ(Globals::preferenceValue("viewType").toLongLong(), 1);
    // One trigger has two effects to check: the tools view hidden by loadControls comes back, and
    // the panel moves from 1 to 3.
    menuItem(window, "&Tools", 3)->trigger();
    EXPECT_FALSE(window.toolsView()->isHidden());
    EXPECT_EQ(session.panels().panelView()->currentIndex(), 3);

    menuItem(window, "&Edit", 0)->trigger();
    EXPECT_TRUE(session.options().preferencesWindow().isVisible());

    // The click has to bring the window from 600 by 400 to the size the two constants give.
    window.resize(600, 400);
    window.resetWindowSizeButton()->click();
    EXPECT_EQ(window.size(), QSize(kResetWindowWidth, kResetWindowHeight));

    // The profile's program name goes into both titles, and the ampersand's place differs: before
    // "User" in one, before "About" in the other.
    EXPECT_EQ(menuItem(window, "&Help", 0)->text(), "Browser &User Guide");
    EXPECT_EQ(menuItem(window, "&Help", 1)->text(), "&About Browser");

    // The scan the deliverable gave is the one the browser's code reaches.
    TraverseImages(5, 1);
    // Comparing the whole vector checks more than the arguments and their order: it also shows
    // that neither loadControls nor the menu items above started a scan.
    EXPECT_EQ(scans, (std::vector<std::pair<qint64, qint64>> { { 5, 1 } }));
}

// The inner blocks set the lifetimes: the second session ends while the first is alive, and the
// first ends before the last three checks. An instance must be installed when none is there, kept
// when another session comes and goes, and removed with its own session.
TEST_F(BrowserSessionTest, ItsControllersAreTheSharedInstancesWhileItLives)
{
    {
        BrowserSession session(BrowserProfile(), host());
        EXPECT_EQ(Window::sharedWindowInstance(), &session.window());
        EXPECT_EQ(TableController::sharedTableControllerInstance(), &session.tableController());
        EXPECT_EQ(Sorting::sharedSortingInstance(), &session.sorting());
        EXPECT_EQ(ContextualMenu::sharedContextualMenuInstance(), &session.contextualMenu());
        EXPECT_EQ(Panels::sharedPanelsInstance(), &session.panels());
        EXPECT_EQ(OptionsAndPreferences::sharedOptionsAndPreferencesInstance(), &session.options());
        EXPECT_EQ(ThumbnailView::sharedThumbnailViewInstance(), &session.thumbnails());
        EXPECT_EQ(&InstalledBrowserActions(), &session.actions());
        {
            // A second one does not take over.
            BrowserSession second(BrowserProfile(), host());
            EXPECT_EQ(TableController::sharedTableControllerInstance(), &session.tableController());
        }
        // The second session is destroyed by now. Its destructor must leave alone what it did not
        // install, or the first session's controllers would be unreachable from here on.
        EXPECT_EQ(TableController::sharedTableControllerInstance(), &session.tableController());
        EXPECT_EQ(&InstalledBrowserActions(), &session.actions());
    }
    EXPECT_EQ(TableController::sharedTableControllerInstance(), nullptr);
    EXPECT_EQ(Window::sharedWindowInstance(), nullptr);
    // InstalledBrowserActions still answers an object when no session is installed, so one of its
    // actions is tested for being empty instead of testing for null.
    EXPECT_FALSE(InstalledBrowserActions().list.reloadPictureTable);
}

// The profile's status codes and preference schema hold while the session lives, and the
// application's own must be back once it has ended, which is why the session has a block of its
// own.
TEST_F(BrowserSessionTest, TheProfileGivesTheStatusCodesAndTheDefaultsOfMissingKeys)
{
    BrowserProfile profile;
    profile.statusProfile = kXTensionStatusProfile;
    // Starts from the application's schema and changes two keys: "showTools" is taken out, and
    // "doubleClickAction" gets the default 2 in place of 0.
    profile.preferenceSchema
        = PreferenceSchema::application()
              .withoutKeys({ QStringLiteral("showTools") })
              .withDefaults({ { QStringLiteral("doubleClickAction"), QVariant(qint64(2)) } });
    {
        BrowserSession session(profile, host());
        EXPECT_EQ(gPictureStatusProfile.embedded, 7);
        EXPECT_EQ(gPictureStatusProfile.noDiskFile, 20);
        EXPECT_EQ(Globals::preferenceValue("doubleClickAction"), QVariant(qint64(2)));
        // A key outside the schema reads as an invalid QVariant, which differs from the stored or
        // default value false checked after the block.
        EXPECT_FALSE(Globals::preferenceValue("showTools").isValid());
    }
    EXPECT_EQ(gPictureStatusProfile.embedded, kApplicationStatusProfile.embedded);
    EXPECT_EQ(Globals::preferenceValue("doubleClickAction"), QVariant(qint64(0)));
    EXPECT_EQ(Globals::preferenceValue("showTools"), QVariant(false));
}

// Runs the same steps with doneQuits on and off. The window's visibility after the click must
// differ between the rounds, while the saved preference must be there in both.
TEST_F(BrowserSessionTest, DoneQuitsOnlyWhereTheProfileSaysAndAlwaysSavesToItsDomain)
{
    for (const bool doneQuits : { true, false }) {
        SCOPED_TRACE(doneQuits);
        // Each round has a domain of its own, "test.session.done1" and then "test.session.done0",
        // so the second cannot pass on the file the first one wrote.
        const QString domain = QStringLiteral("test.session.done%1").arg(doneQuits);
        BrowserProfile profile;
        profile.preferenceDomain = domain;
        profile.doneQuits = doneQuits;
        BrowserSession session(profile, host());
        session.window().awakeFromNib();
        session.mainWindow().show();
        // Set after the session exists and before Done is clicked, so the value reaches the file
        // through the save that Done makes.
        Globals::setPreferenceValue("viewType", qint64(1));

        session.mainWindow().doneButton()->click();

        EXPECT_EQ(session.mainWindow().isVisible(), doneQuits); // a hosted window closes
        // Read back from the file and not through Globals, whose value in memory would be 1 even
        // without a save. The preferences are a dictionary under the file's "Preferences" key.
        const auto stored = cfprefs::readPropertyListFile(*cfprefs::preferencesFilePath(domain));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored.value().toMap().value("Preferences").toMap().value("viewType"),
            QVariant(qint64(1)));
    }
}

} // namespace
