// The version 3.1 search end to end beside the simulated InDesign hosted in the test's process:
// the example loaded, its missing picture selected, its name typed into the search field, Find
// on the volume holding a folder with the file, the match selected and revealed.
#include "platform/osa/WindowWidget.h"
#include "scriptapp/bridge/RelinkWindow.h"
#include "scriptapp/scriptside/tests/HostedExampleFixture.h"
#include "scriptapp/search/FindTable.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

namespace scriptapp::scriptside {
namespace {

// Offers two volumes to the hosted example, the root and the test's own folder tree, so a Find
// limited to the second reaches only files the test has made.
class ScriptSideSearch : public HostedExample {
protected:
    void SetUp() override
    {
        // Made before the base class sets up, so the file is on disk when the example is loaded.
        // The path is kept for comparing with what Reveal and Relink use.
        found = tree.add("Archive/Jobs/boats.jpg", "jpeg");
        HostedExample::SetUp();
    }
    std::vector<filemanager::Volume> volumes() override
    {
        // Second in the list, the tree has slot 1 of the volume table and so row 3 of the pop-up.
        return { { QStringLiteral("/"), QStringLiteral("Macintosh HD") },
            { tree.path(), QStringLiteral("Orvella Disk"), QStringLiteral("vfat") } };
    }

    template <typename T> T& relinkControl(const QString& name)
    {
        // The cast is unchecked: T must be the control's real type, and the name one that the
        // Relink window has.
        return static_cast<T&>(*windows.model().window(kRelinkWindow)->child(name));
    }

    // The missing picture selected in the table, its name found on the fixture's volume and
    // the one match selected.
    void findTheMissingPicture(const QString& name)
    {
        osa::TableView& pictures = windows.pictureList();
        // Stays -1 when no row bears the name, which the assertion after the loop turns into a
        // failure.
        int missing = -1;
        for (int row = 0; row < pictures.rowCount(); ++row) {
            if (pictures.row(row).cells.value(1) == "boats.jpg")
                missing = row;
        }
        ASSERT_GE(missing, 0);
        pictures.select({ missing }, false);
        ASSERT_EQ(CountSelectedRows(), 1);
        // Items are counted from 1: "All", the separator, the root's volume, then the tree's as
        // item 4.
        control<osa::PopUpButton>("imainwap_findvolumespopup").userChoose(4);
        control<osa::TextField>("imainwap_findeditfield").userEdit(name);
        control<osa::Button>("imainwap_findbutton").userPress();
        matches().select({ 0 }, false);
        // The table's row 0 is handed to the engine as row 1 and stored as index 0 again.
        ASSERT_EQ(G_SELECTEDFINDLISTROW, 0);
    }
    osa::TableView& matches()
    {
        return windows.in<osa::TableView>({ QStringLiteral("imainwap_findmatcheslist"),
            QStringLiteral("imainwap_findmatcheslist") });
    }
    QString found;
};

TEST_F(ScriptSideSearch, TheMissingPictureIsFoundOnTheChosenVolumeAndRevealed)
{
    osa::TableView& pictures = windows.pictureList();
    int missing = -1;
    for (int row = 0; row < pictures.rowCount(); ++row) {
        if (pictures.row(row).cells.value(1) == "boats.jpg")
            missing = row;
    }
    ASSERT_GE(missing, 0);
    pictures.select({ missing }, false);
    EXPECT_EQ(CountSelectedRows(), 1);

    // The volumes as loaded with the controls: "All", the separator, then the two.
    auto& volumes = control<osa::PopUpButton>("imainwap_findvolumespopup");
    ASSERT_EQ(volumes.itemCount(), 4);
    volumes.userChoose(4);
    // Item 4 is stored as row 3, counted from 0; less the two rows before the volumes it gives
    // slot 1, the tree.
    EXPECT_EQ(G_CURDLGSETTINGS.volumeChoice(), 3);
    control<osa::TextField>("imainwap_findeditfield").userEdit(QStringLiteral("boats.jpg"));
    control<osa::Button>("imainwap_findbutton").userPress();

    osa::TableView& matches = windows.in<osa::TableView>(
        { QStringLiteral("imainwap_findmatcheslist"), QStringLiteral("imainwap_findmatcheslist") });
    ASSERT_EQ(matches.rowCount(), 1);
    // The kind is the Finder's text; the fallback made from the file type would be four characters
    // or "Unknown".
    EXPECT_EQ(matches.row(0).cells, QStringList({ "Orvella Disk", "boats.jpg", "JPEG image" }));
    matches.select({ 0 }, false);
    EXPECT_EQ(G_SELECTEDFINDLISTROW, 0);
    // Relink needs a selected match and exactly one selected picture; both were selected above.
    EXPECT_TRUE(control<osa::Button>("MAINWAP_ITEM_findrelinkbutton").isEnabled());

    control<osa::Button>("MAINWAP_ITEM_findrevealbutton").userPress();
    ASSERT_EQ(fileManager.calls().size(), 1u);
    // The match's path goes out as a fully encoded file URI, so the expected value is built the
    // same way from the file's own path.
    EXPECT_EQ(fileManager.calls()[0].uris,
        QStringList({ QUrl::fromLocalFile(found).toString(QUrl::FullyEncoded) }));
}

TEST_F(ScriptSideSearch, TheMatchRelinksTheMissingPictureThroughTheRelinkWindow)
{
    findTheMissingPicture(QStringLiteral("boats.jpg"));
    control<osa::Button>("MAINWAP_ITEM_findrelinkbutton").userPress();
    osa::Window& relink = *windows.model().window(kRelinkWindow);
    ASSERT_TRUE(relink.isVisible());
    // Both fields read the same, as the match was found under the name the missing picture still
    // has.
    EXPECT_EQ(relinkControl<osa::TextField>(kRelinkOldName).contents(), "boats.jpg");
    EXPECT_EQ(relinkControl<osa::TextField>(kRelinkNewName).contents(), "boats.jpg");
    EXPECT_EQ(relinkControl<osa::Button>(kRelinkRetain).state(), 1);
    EXPECT_FALSE(relinkControl<osa::View>(kRelinkWarning).isVisible());
    // The simulated window is drawn in a real widget for a screenshot; no expectation rests on the
    // picture.
    osa::WindowWidget widget(relink);
    widget.show();
    QApplication::processEvents();
    widget.grab().save(testsupport::screenshotsFolder() + "/orvella31-relink.png");

    relinkControl<osa::Button>(QStringLiteral("RELINK_ITEM_OK")).userPress();
    EXPECT_FALSE(relink.isVisible());
    // The picture is still selected after the relink, so this is the same record, now with the
    // found file's path and a good status.
    const picinfo record = firstSelected();
    EXPECT_EQ(QString::fromUtf8(record.posixPath), found);
    EXPECT_EQ(SInt32(record.cells[kCellStatus].value), kStatusOK);
}

TEST_F(ScriptSideSearch, ARelinkInDesignRefusesIsSaidAndChangesNothing)
{
    findTheMissingPicture(QStringLiteral("boats.jpg"));
    // A copy, so the path from before the attempt can be compared with the record afterwards.
    const picinfo before = firstSelected();
    control<osa::Button>("MAINWAP_ITEM_findrelinkbutton").userPress();
    // The match goes while the window is open: InDesign cannot link it.
    ASSERT_TRUE(QFile::remove(found));
    relinkControl<osa::Button>(QStringLiteral("RELINK_ITEM_OK")).userPress();

    const picinfo after = firstSelected();
    EXPECT_STREQ(after.posixPath, before.posixPath);
    EXPECT_EQ(SInt32(after.cells[kCellStatus].value), kStatusMissing);
    // Just one alert is given, with the picture's name as its second text.
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "InDesign did not relink the picture.");
    EXPECT_EQ(alerts.alerts[0].informativeText, "boats.jpg");
}

TEST_F(ScriptSideSearch, HostileNamesStayTextsInTheRelinkWindow)
{
    // Put into a script without quoting, this name would close its string, end the tell block,
    // hide window "Main" and turn the rest of its line into a comment.
    const QString hostile
        = QStringLiteral("x\"\nend tell\ntell window \"Main\" to set visible to false\n--.jpg");
    tree.add("Archive/Jobs/" + hostile, "jpeg");
    findTheMissingPicture(hostile);
    ASSERT_EQ(matches().rowCount(), 1);
    control<osa::Button>("MAINWAP_ITEM_findrelinkbutton").userPress();
    EXPECT_EQ(relinkControl<osa::TextField>(kRelinkNewName).contents(), hostile);
    // Had any of the name run as script, its third line would have hidden the main window.
    EXPECT_TRUE(windows.main().isVisible());
}

} // namespace
} // namespace scriptapp::scriptside
