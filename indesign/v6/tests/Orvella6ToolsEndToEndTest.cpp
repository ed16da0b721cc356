// Orvella6ID's tools on its real window beside the simulated InDesign CC 2014 with the example:
// the missing picture relinked from the link panel, a picture renamed from the rename panel's
// preview and the document saved, the list exported; the panels as the user sees them at the
// default window size.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/Panels.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Tools6Fixture.h"
#include "sim/indesign/model/DocumentJson.h"
#include "tests/support/DocumentReaders.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace e2e6 {
namespace {

struct Preferences : GlobalsAccess { };

// The graphic's link in the document file as InDesign saved it.
QString savedLink(const QString& documentPath, qint64 id)
{
    const auto document = sim::indesign::readDocument(documentPath);
    if (!document)
        return {};
    for (const sim::indesign::Graphic& graphic : document.value().graphics) {
        if (graphic.id == id && graphic.link)
            return graphic.link->path;
    }
    return {};
}

void chooseAction(xtension::XTLinkPanel& panel, xtension::XTLinkAction action)
{
    panel.relinkPopUp()->setCurrentIndex(int(action));
    emit panel.relinkPopUp()->activated(int(action));
}

using Orvella6ToolsEndToEnd = e2e::UtcEnglishTest;

TEST_F(Orvella6ToolsEndToEnd, RelinkFromTheLinkPanelRenameSaveAndExport)
{
    Tools6Fixture f(exampleDocuments);
    f.mainWindow.show();
    const QString pictures = f.tree.path("work/pictures");
    ASSERT_EQ(f.record(255).status, gPictureStatusProfile.missing);

    // boats.jpg, missing, relinked to a file chosen on the link panel.
    if (!Preferences().getGlobal("showTools").toBool())
        f.session.panels().toolsButtonAction();
    f.session.actions().panels.toolButtonAction(2);
    xtension::XTLinkPanel& panel = f.links().panel();
    chooseAction(panel, xtension::XTLinkAction::replace);
    const QString found = f.tree.path("found/boats.jpg");
    f.tree.addFolder("found");
    ASSERT_TRUE(QFile::copy(pictures + "/harbour.jpg", found));
    f.alerts.chosen.push_back({ found });
    panel.selectFolderButton()->click();
    EXPECT_EQ(panel.folderPathTextField()->text(), "Path: " + found);
    f.select({ 255 });
    EXPECT_EQ(
        panel.linkInfoTextField()->text(), "There is one picture currently selected (1 Missing)");
    panel.relinkButton()->click();
    EXPECT_EQ(f.hostPath(255), found);
    EXPECT_EQ(f.record(255).posixPath, found);
    EXPECT_EQ(f.record(255).status, gPictureStatusProfile.ok);
    EXPECT_TRUE(f.alerts.alerts.empty()) << f.alerts.messages().join('\n').toStdString();

    // The embedding action as the panel shows it.
    chooseAction(panel, xtension::XTLinkAction::embed);
    f.select({ 241, 255 });
    QCoreApplication::processEvents();
    f.mainWindow.grab().save(testsupport::screenshotsFolder() + "/orvella6id-link-embed.png");

    // The whole document's preview, cancelled; then poster.tif, the one selected picture,
    // renamed through the preview and the document saved.
    f.session.actions().panels.toolButtonAction(3);
    RenameTable& rename = *f.session.renameTable();
    rename.previewAndRenameButtonAction();
    EXPECT_EQ(G_RENAMEPICCOUNT, 16);
    QCoreApplication::processEvents();
    rename.renameWindow().grab().save(
        testsupport::screenshotsFolder() + "/orvella6id-rename-preview.png");
    rename.renameWindow().cancelButton()->click();
    Preferences().setGlobal(true, "renameConditionalRename");
    Preferences().setGlobal(qint64(1), "renameIfConditional1Type"); // the selected pictures
    f.select({ 260 });
    rename.previewAndRenameButtonAction();
    ASSERT_EQ(G_RENAMEPICCOUNT, 1);
    const QString renamed = pictures + "/" + G_RENAMEPICLIST[0].details->renameNewName;
    f.alerts.buttons.push_back(0); // "Rename"
    rename.renameWindow().renameAndSaveButton()->click();
    EXPECT_TRUE(QFile::exists(renamed));
    EXPECT_FALSE(QFile::exists(pictures + "/poster.tif"));
    rename.renameWindow().cancelButton()->click(); // "Done"
    EXPECT_EQ(f.record(260).posixPath, renamed);
    EXPECT_EQ(f.record(260).status, gPictureStatusProfile.ok);
    EXPECT_EQ(savedLink(f.documents[0], 260), renamed);
    EXPECT_EQ(savedLink(f.documents[0], 255), found);
    EXPECT_EQ(f.reloads, 0);

    // The list exported from the save sheet, never opened.
    QStringList opened;
    f.session.actions().system.openFile = [&opened](const QString& path, QString*) {
        opened << path;
        return true;
    };
    Preferences().setGlobal(true, "openWithOpenExportedFile");
    const QString sample = testsupport::samplesFolder() + "/orvella6id-picture-list.rtf";
    QFile::remove(sample);
    f.alerts.chosen.push_back({ sample });
    f.session.openAndExport().exportButtonAction();
    ASSERT_FALSE(f.alerts.panels.empty());
    EXPECT_NE(f.alerts.panels.back().sheetParent, nullptr);
    QFile report(sample);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray written = report.readAll();
    EXPECT_TRUE(written.startsWith("{\\rtf"));
    EXPECT_TRUE(written.contains("boats.jpg"));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace e2e6
