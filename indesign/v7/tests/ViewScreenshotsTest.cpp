// The example document loaded through the script object into the full window, shown in list
// and in grid view, with the grid's thumbnails made, and written out as PNG files for people
// to look at.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/session/BrowserSession.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/InProcessTarget.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
const QString kBundleIdentifier = QStringLiteral("com.example.Orvella7Screenshots");

QImage grabWindow(MainWindow& window)
{
    QApplication::processEvents();
    return window.grab().toImage();
}

// Runs the event loop, with its run-loop observer, until no thumbnail waits to be exported
// or drawn (an exported one is drawn once it is cached).
bool thumbnailsMade(const ThumbnailView& thumbnails)
{
    const auto done = [&thumbnails] {
        if (thumbnails.isThumbCreationInProgress() || gMustCallCreateThumbnailsIfNeeded)
            return false;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (record.thumbnailState == kThumbnailNone
                || record.thumbnailState == kThumbnailRequested
                || record.thumbnailState == kThumbnailExported)
                return false;
        }
        return true;
    };
    return testsupport::waitUntil(done, 20000);
}

TEST(ViewScreenshots, ExampleInListAndGridView)
{
    ResetBrowserState();
    Globals::setPreferencesValue(PreferenceSchema::application().defaults());

    testsupport::FixtureTree tree;
    sim::indesign::HostedInDesign host;
    const auto prepared
        = sim::indesign::prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(prepared);
    ASSERT_TRUE(host.application().open(prepared.value()[0]));
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<ae::InProcessTarget>(host.handlers()));

    ThumbnailExports7 exports(script);
    BrowserProfile profile;
    profile.thumbnailExports.cacheFolderName = kBundleIdentifier;
    BrowserSession session(profile, InDesign7Host(script, exports));
    MainWindow& window = session.mainWindow();
    window.resize(1200, 800);
    TableController& controller = session.tableController();
    ThumbnailView& thumbnails = session.thumbnails();
    G_TEMPFOLDERPATH = tree.addFolder("Caches/Thumbnails");
    controller.loadControls();
    window.show();

    gInDesignAppPath = kInDesign;
    script.loadDocumentGlobals(kInDesign);
    TraverseImages(0, 0);
    Globals::setPreferenceValue(QStringLiteral("sortColumn"), qint64(2)); // by name
    ASSERT_TRUE(session.actions().sorting.handleClickOnColumnHeader);
    HandleClickOnColumnHeader(603);
    controller.setInitialListColumnStatus();
    gInitializationProcessFinish = true;
    ASSERT_GT(G_DISPLAYPICCOUNT, 8);
    controller.setListSelectionExtended(1);
    controller.setListMultiSelectionExtended(4, 2);
    controller.setPictureCountAndSelectedTextField();

    const QString folder
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage list = grabWindow(window);
    EXPECT_EQ(window.listTableView()->model()->rowCount(), int(G_DISPLAYPICCOUNT));
    EXPECT_TRUE(list.save(folder + "/list.png"));

    // Small enough for every picture to be in sight.
    Globals::setPreferenceValue(QStringLiteral("gridViewRowSize"), qint64(150));
    window.viewMatrix()->button(1)->click();
    ASSERT_FALSE(window.gridTableView()->isHidden());
    ASSERT_TRUE(thumbnailsMade(thumbnails));
    // Every picture with a file shows its file's thumbnail, every other one what InDesign
    // exported; both are kept in the image cache.
    for (const picinfo& record : DisplayPictureListRecords()) {
        EXPECT_EQ(record.thumbnailState, kThumbnailCached)
            << record.pictureID << " " << record.name.toStdString() << " " << record.status;
    }
    const QImage grid = grabWindow(window);
    EXPECT_GT(window.gridTableView()->gridLayout().thumbnailsPerRow, 1);
    EXPECT_TRUE(grid.save(folder + "/grid.png"));
    EXPECT_NE(list, grid);

    ResetBrowserState();
}

} // namespace
