// The open-with panel in the XTension's window: its panel button, the older form's table
// selection and removal of one row, and a screenshot.
#include "browser/prefs/Globals.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/views/MainWindow.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/RecordingApplications.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/OrvellaPanels.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QButtonGroup>
#include <QCoreApplication>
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

OpenWithAppList storedList()
{
    return OpenWithAppListFromStored(Globals::getOpenWithAppListValue());
}

TEST(XTensionOpenWithPanel, PanelButtonTableSelectionAndRemovalOfOneRow)
{
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "pictures/forest.png" } });
    OpenWithAppList list;
    for (const char* name : { "Viewer", "Painter", "Retoucher" })
        list.push_back({ project.tree.add(QStringLiteral("Applications/%1.desktop").arg(name),
                             testsupport::desktopEntry(name, "true %f")),
            false });
    Globals::setOpenWithAppListValue(StoredOpenWithAppList(list));
    Preferences().setGlobal(qint64(0), "openWithType");
    OpenAndExport& tool = project.nib().session().openAndExport();
    tool.loadOpenAndExportControls();
    project.select({ 1 });

    MainWindow& window = project.nib().session().mainWindow();
    window.resize(1100, 760);
    window.show();
    OrvellaPanels& panels = project.nib().panels();
    panels.matrixCell(XTPanel::OpenWith)->click();
    EXPECT_TRUE(panels.isPanelOpen());
    EXPECT_EQ(preference("currentPanel").toLongLong(), 0);
    EXPECT_TRUE(preference("openWithOn").toBool());
    for (const char* off : { "searchOn", "linkOn", "renameOn", "optionsOn" })
        EXPECT_FALSE(preference(off).toBool()) << off;
    OpenAndExportPanel& panel = tool.panel();
    EXPECT_TRUE(panels.panelView()->currentWidget()->isAncestorOf(&panel));
    EXPECT_TRUE(panel.isVisible());
    // The panel was brought up to date for the one selected picture.
    EXPECT_EQ(panel.openButton()->text(), QStringLiteral("Open 1 Picture"));
    EXPECT_FALSE(panel.removeButton()->isEnabled());

    panel.openWithTableView()->selectRow(1);
    EXPECT_EQ(preference("openWithType").toLongLong(), 1);
    EXPECT_EQ(panel.openWithMatrix()->checkedId(), 1);
    EXPECT_TRUE(storedList()[1].isSelected);
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(testsupport::screenshotsFolder() + "/xtension-open-with-panel.png"));

    panel.removeButton()->click();
    EXPECT_EQ(storedList(), (OpenWithAppList { { list[0].path, false }, { list[2].path, true } }));
    EXPECT_EQ(preference("postAppCount").toLongLong(), 2);

    // The panel's button closes the open panel.
    panels.matrixCell(XTPanel::OpenWith)->click();
    EXPECT_FALSE(panels.isPanelOpen());
    EXPECT_FALSE(preference("openWithOn").toBool());
    window.hide();
}

} // namespace
} // namespace xtension::test
