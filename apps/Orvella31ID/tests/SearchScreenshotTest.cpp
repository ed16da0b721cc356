// The search controls of window "Main" after a Find over two volumes the test makes, a match
// selected, as the user sees them at the default size.
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "platform/osa/WindowWidget.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/FindSearch.h"
#include "scriptapp/search/SearchVolumes.h"
#include "scriptapp/window/WindowOperations.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(Orvella31Search, ScreenshotWithResults)
{
    scriptapp::ResetScriptEngineState();
    // The limit of 20 lies well above the three files made below, so the search isn't cut short.
    scriptapp::G_USERPREFS.setStopSearchLimit(20);
    testsupport::FixtureTree tree;
    for (const char* file : { "Photos/Harbour/boats.jpg", "Photos/Archive/boats-2019.jpg",
             "Backup/Jobs/Sample/Links/boats.jpg" })
        tree.add(file);
    const InstalledVolumeTable volumes(
        { { tree.path("Photos"), "Photos", "vfat" }, { tree.path("Backup"), "Backup", "ext4" } });
    scriptapp::scriptside::ScriptSideTestWindows windows;
    scriptapp::GetMountedVolumes();
    scriptapp::LoadVolumesPopUp();
    // The index counts from 0, so 4 is the fifth item of the pop-up.
    scriptapp::SetPopUpSelection(
        QStringLiteral("MAINWAP_ITEM_findstopsearchpopup"), QStringLiteral("Main"), 4);
    scriptapp::SetTextField(
        QStringLiteral("imainwap_findeditfield"), QStringLiteral("Main"), QStringLiteral("boats"));
    // The name goes in twice: above as the field's text, here as the Pascal string of the dialog's
    // settings.
    QStringToPascal(QStringLiteral("boats"), scriptapp::G_CURDLGSETTINGS.findName());
    scriptapp::HandleClickOnFindButton();
    scriptapp::SetListSelection(
        QStringLiteral("imainwap_findmatcheslist"), QStringLiteral("Main"), 1);
    // The row is selected by a call, not by a click, so the handler is called here with the same
    // row, 1, the second match.
    scriptapp::HandleFindListSelectionChanged(1);
    // All three files count: "boats" need only be part of the name, as in boats-2019.jpg, and both
    // volumes are searched.
    ASSERT_EQ(scriptapp::G_CURDLGSETTINGS.matchCount(), 3);

    osa::WindowWidget widget(windows.main());
    widget.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(
        QDir(testsupport::screenshotsFolder()).filePath(QStringLiteral("orvella31-search.png"))));
}

} // namespace
