// The open-with panel in the XTension's window: its panel button, the older form's table
// selection and removal of one row, the applications it proposes at first use, and a
// screenshot.
#include "browser/prefs/Globals.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/views/MainWindow.h"
#include "tests/support/RecordingApplications.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

struct Preferences : GlobalsAccess { };

QVariant preference(const char* key)
{
    return Preferences().getGlobal(QString::fromLatin1(key));
}

// Decodes the stored value anew at each call, so the tests compare what was really saved and not
// what the panel shows.
OpenWithAppList storedList()
{
    return OpenWithAppListFromStored(Globals::getOpenWithAppListValue());
}

TEST(XTensionOpenWithPanel, PanelButtonTableSelectionAndRemovalOfOneRow)
{
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "pictures/forest.png" } });
    // The entries point to desktop files made in the fixture folder, and none starts out selected.
    // Their order matters, as the rows are addressed by number below.
    OpenWithAppList list;
    for (const char* name : { "Viewer", "Painter", "Retoucher" })
        list.push_back({ project.tree.add(QStringLiteral("Applications/%1.desktop").arg(name),
                             testsupport::desktopEntry(name, "true %f")),
            false });
    Globals::setOpenWithAppListValue(StoredOpenWithAppList(list));
    // Starts on type 0 so that selecting a table row later has to move it to 1.
    Preferences().setGlobal(qint64(0), "openWithType");
    OpenAndExport& tool = project.nib().session().openAndExport();
    // Called after the list and the type are stored, so that the controls are loaded from these
    // values.
    tool.loadOpenAndExportControls();
    // Selected before the panel opens, because its button text is worked out from the selection.
    project.select({ 1 });

    MainWindow& window = project.nib().session().mainWindow();
    window.resize(1100, 760);
    // The window has to be shown, or the panel could not count as visible below.
    window.show();
    OrvellaPanels& panels = project.nib().panels();
    panels.matrixCell(XTPanel::OpenWith)->click();
    EXPECT_TRUE(panels.isPanelOpen());
    EXPECT_EQ(preference("currentPanel").toLongLong(), 0);
    EXPECT_TRUE(preference("openWithOn").toBool());
    // The panels exclude each other: opening this one must leave the flags of the other four off.
    for (const char* off : { "searchOn", "linkOn", "renameOn", "optionsOn" })
        EXPECT_FALSE(preference(off).toBool()) << off;
    OpenAndExportPanel& panel = tool.panel();
    EXPECT_TRUE(panels.panelView()->currentWidget()->isAncestorOf(&panel));
    EXPECT_TRUE(panel.isVisible());
    // The panel was brought up to date for the one selected picture.
    EXPECT_EQ(panel.openButton()->text(), QStringLiteral("Open 1 Picture"));
    // There is no selected application yet, so there is nothing to remove.
    EXPECT_FALSE(panel.removeButton()->isEnabled());

    // Selecting the second row, Painter, also chooses type 1 in the matrix and marks that entry in
    // the stored list.
    panel.openWithTableView()->selectRow(1);
    EXPECT_EQ(preference("openWithType").toLongLong(), 1);
    EXPECT_EQ(panel.openWithMatrix()->checkedId(), 1);
    EXPECT_TRUE(storedList()[1].isSelected);
    // Lets pending layout and paint events run, so the picture shows the new selection.
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(screenshotPath("open-with-panel")));

    // Removing row 1 leaves Viewer and Retoucher, and the selection passes to Retoucher, which has
    // moved up into the freed row.
    panel.removeButton()->click();
    EXPECT_EQ(storedList(), (OpenWithAppList { { list[0].path, false }, { list[2].path, true } }));
    EXPECT_EQ(preference("postAppCount").toLongLong(), 2);

    // The panel's button closes the open panel.
    panels.matrixCell(XTPanel::OpenWith)->click();
    EXPECT_FALSE(panels.isPanelOpen());
    EXPECT_FALSE(preference("openWithOn").toBool());
    window.hide();
}

// An application bundle in the user's Applications folder.
QString installBundle(const QString& name, const QString& identifier)
{
    // The name serves as folder name, CFBundleExecutable and file name alike, so the property list
    // points to a file that exists and can be run.
    const QString bundle = QDir::homePath() + "/Applications/" + name + ".app";
    testsupport::writeFile(bundle + "/Contents/Info.plist",
        testsupport::infoPlist(
            { { "CFBundleIdentifier", identifier }, { "CFBundleExecutable", name } }));
    testsupport::writeFile(bundle + "/Contents/MacOS/" + name, "#!/bin/sh\n");
    testsupport::makeExecutable(bundle + "/Contents/MacOS/" + name);
    return bundle;
}

TEST(XTensionOpenWithPanel, FirstUseSeedsTheInstalledApplicationsOfTheXTensionsList)
{
    // Each call starts a new host with default preferences, so the first-use flag is set again and
    // the seeding can be seen twice in one test. Loading the controls fills the list and clears
    // the flag.
    const auto firstLoad = [] {
        LinkedProject project({ { 1, "pictures/harbour.png" } });
        EXPECT_TRUE(preference("openWithIsDefaultPreferences").toBool());
        project.nib().session().openAndExport().loadOpenAndExportControls();
        EXPECT_FALSE(preference("openWithIsDefaultPreferences").toBool());
        QStringList paths;
        // The stored order is kept, as the order of the proposals is checked too.
        for (const OpenWithEntry& entry : storedList())
            paths << entry.path;
        return paths;
    };
    // Nothing installed: nothing proposed.
    EXPECT_TRUE(firstLoad().empty());

    // Version 7 proposes Photos, version 6 iPhoto, after Preview; Photoshop is not installed.
    const QString preview = installBundle("Preview", "com.apple.Preview");
    const QString photos = installBundle("Photos", "com.apple.Photos");
    const QString iPhoto = installBundle("iPhoto", "com.apple.iPhoto");
    // Both Photos and iPhoto are installed, so the result depends on the list of the tested
    // XTension and not on what can be found.
    const QString second = testedXTension().name == "Orvella6" ? iPhoto : photos;
    EXPECT_EQ(firstLoad(), (QStringList { preview, second }));
    // The project of the last run is gone by now; the count is read from the global preferences
    // that it left.
    EXPECT_EQ(preference("postAppCount").toLongLong(), 2);
}

} // namespace
} // namespace xtension::test
