// The version 3.1 search over volume tables of folders the tests make, on the script side's
// window "Main": the volumes pop-up and its stored row, Find by catalog search and by walk,
// the stop count, the cancel, what the walk survives, the rows and the buttons beside them.

#include "scriptapp/search/FindSearch.h"

#include "platform/carbon/PascalString.h"
#include "platform/carbon/UserCancel.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "platform/osa/WindowObserver.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/search/FindActions.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/FindListRows.h"
#include "scriptapp/search/FindTable.h"
#include "scriptapp/search/SearchVolumes.h"
#include "scriptapp/window/RunAppleScript.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace scriptapp {
namespace {

using filemanager::Volume;
using testsupport::FixtureTree;

// The file system type decides how a volume is searched here: "vfat" by walking its folders,
// "ext4" by the catalog search.
const QString kWalked = QStringLiteral("vfat");
const QString kCatalogued = QStringLiteral("ext4");

// Drives a Find without clicks: the name and the row are written to the settings and the handler
// is called directly, while its effects are read from the simulated window and the recorded
// alerts.
class FindSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both states belong to the process, so without this a test would start with the matches
        // and settings of the one before.
        ResetScriptEngineState();
        gFindState = {};
        // High enough that it does not bound the tests that set no limit of their own.
        G_USERPREFS.setStopSearchLimit(90);
    }

    // The volumes read and the pop-up loaded as when the controls load.
    void loadControls(std::vector<Volume> volumes)
    {
        // An earlier table is destroyed before the new one is made, so a test may load its
        // controls several times.
        table.emplace(std::move(volumes));
        GetMountedVolumes();
        LoadVolumesPopUp();
    }

    // Returns once the search is over, as the handler waits for it; row 0 stands for all volumes.
    // After a refused name the rows are those of the Find before.
    QList<QStringList> find(const QString& name, SInt32 row = 0)
    {
        // Written straight into the settings, past the script side's setter, so the mark for names
        // Mac OS Roman cannot hold is neither set nor cleared here.
        QStringToPascal(name, G_CURDLGSETTINGS.findName(), kFindNameCapacity);
        G_CURDLGSETTINGS.setVolumeChoice(row);
        HandleClickOnFindButton();
        return rows();
    }

    QList<QStringList> rows()
    {
        QList<QStringList> all;
        const osa::TableView& list = matches();
        for (int r = 0; r < list.rowCount(); ++r)
            all.append(list.row(r).cells);
        return all;
    }

    osa::TableView& matches()
    {
        return windows.in<osa::TableView>({ QStringLiteral("imainwap_findmatcheslist"),
            QStringLiteral("imainwap_findmatcheslist") });
    }
    // The result is dereferenced at once, so the name has to be one the window has.
    osa::View& control(const char* name) { return *windows.find({ QString::fromLatin1(name) }); }
    QStringList popUpTitles()
    {
        QStringList titles;
        // A separator is listed as "-", so the pop-up's whole order can be compared as one list.
        for (const osa::MenuItem& item :
            windows.in<osa::PopUpButton>({ QStringLiteral("imainwap_findvolumespopup") }).items())
            titles.append(item.separator ? QStringLiteral("-") : item.title);
        return titles;
    }

    // Members are destroyed in reverse order, so the folders outlast the volume table that points
    // into them.
    FixtureTree tree;
    std::optional<InstalledVolumeTable> table;
    scriptside::ScriptSideTestWindows windows;
    testing::RecordedAlerts alerts;
};

QStringList row(const QString& volume, const QString& name, const QString& kind)
{
    return { volume, name, kind };
}

TEST_F(FindSearch, TheVolumesPopUpAndTheRowsItSearches)
{
    tree.addFolder("A");
    tree.addFolder("B");
    tree.addFolder("C");
    // A name with a quote and one ending in a backslash stay in their quotes, as they are.
    const std::vector<Volume> volumes { { tree.path("A"), "Disk \"A\"", kWalked },
        { tree.path("B"), "Disk\\", kWalked }, { tree.path("C"), "C", kWalked } };
    // The row kept in the settings before the controls load, and the one expected afterwards.
    struct Case {
        SInt32 stored;
        SInt32 selected;
    };
    // Rows naming no volume (past the last, the separator, below 0) become 0, all volumes.
    for (const Case& c : { Case { 35, 0 }, Case { 5, 0 }, Case { 1, 0 }, Case { -3, 0 },
             Case { 4, 4 }, Case { 2, 2 } }) {
        G_CURDLGSETTINGS.setVolumeChoice(c.stored);
        loadControls(volumes);
        EXPECT_EQ(G_CURDLGSETTINGS.volumeChoice(), c.selected) << c.stored;
        // The pop-up counts its items from 1 and the stored row from 0, so row 4 is item 5.
        EXPECT_EQ(windows.in<osa::PopUpButton>({ QStringLiteral("imainwap_findvolumespopup") })
                      .currentItem(),
            c.selected + 1)
            << c.stored;
    }
    EXPECT_EQ(popUpTitles(), QStringList({ "All", "-", "Disk \"A\"", "Disk\\", "C" }));
    EXPECT_EQ(G_CURDLGSETTINGS.volumeCount(), 3);

    // With three volumes, rows 2 and 4 give slots 0 and 2; the separator's row 1, -1 and 9 name no
    // volume and give every slot.
    const std::pair<SInt32, std::vector<int>> searched[] = { { 0, { 0, 1, 2 } }, { 1, { 0, 1, 2 } },
        { -1, { 0, 1, 2 } }, { 9, { 0, 1, 2 } }, { 2, { 0 } }, { 4, { 2 } } };
    for (const auto& [r, searchedSlots] : searched)
        EXPECT_EQ(VolumeSlotsOfRow(r, 3), searchedSlots) << r;
}

TEST_F(FindSearch, AWalkedVolumeMatchesCaseSensitivelyAndEveryVolumeOfRowZeroInOrder)
{
    // Alpha has two names containing "Logo", one of them in a subfolder and one beginning with a
    // dot, and one name that differs in case and must stay out. Beta's match lies two folders
    // down, with the text inside its name.
    tree.add("A/Sub/Logo.tif");
    tree.add("A/logo.tif");
    tree.add("A/.Logo.tif");
    tree.add("B/Deep/er/MyLogo.jpg");
    loadControls({ { tree.path("A"), "Alpha", kWalked }, { tree.path("B"), "Beta", kWalked } });

    QList<QStringList> found = find("Logo");
    // Only Alpha's two matches are sorted, as the order within a walk is not relied on. Beta's has
    // to come third by itself, which shows that the volumes are searched in order.
    std::sort(found.begin(), found.begin() + 2);
    EXPECT_EQ(found,
        QList<QStringList>({ row("Alpha", ".Logo.tif", "TIFF image"),
            row("Alpha", "Logo.tif", "TIFF image"), row("Beta", "MyLogo.jpg", "JPEG image") }));
    EXPECT_EQ(G_CURDLGSETTINGS.matchCount(), 3);
    // The path of the file itself is kept with the match, not just the name shown in the row.
    EXPECT_EQ(gFindState.matches[2].path, tree.path("B/Deep/er/MyLogo.jpg"));
    EXPECT_EQ(alerts.beeps, 0);
    EXPECT_TRUE(control("imainwap_findbutton").isEnabled());
    EXPECT_FALSE(control("imainwap_findchasingarrows").isVisible());

    // Row 3 is Beta alone; a name found nowhere beeps, and an empty one only beeps.
    EXPECT_EQ(find("Logo", 3), QList<QStringList>({ row("Beta", "MyLogo.jpg", "JPEG image") }));
    // A name Mac OS Roman cannot hold is not searched for as its "?" stand-in: the last
    // results stay.
    ASKAOrvella::SetStringValueToCGlobal(1, QStringLiteral("Logo\u6771"));
    // Called directly, since going through find would write another name over the one just set.
    HandleClickOnFindButton();
    EXPECT_EQ(alerts.beeps, 1);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "Error converting search string (-1205).");
    // The one row is that of the Beta search: the handler returned before clearing the list.
    EXPECT_EQ(rows().size(), 1);
    // An exact name clears the mark left by the inexact one; otherwise the next find would be
    // refused as well.
    ASKAOrvella::SetStringValueToCGlobal(1, QStringLiteral("Logo"));
    // Unlike the refused name, this one is searched for: the list is emptied, and having no match
    // brings the second beep.
    EXPECT_TRUE(find("LOGO").isEmpty());
    EXPECT_EQ(alerts.beeps, 2);
    // Refused before the search starts, with a beep but no alert.
    find("");
    EXPECT_EQ(alerts.beeps, 3);
}

TEST_F(FindSearch, TheStopCountBoundsEachVolumeAndTheCatalogSearchTakesOneBatch)
{
    // The catalog search's batch for a stop count of 1 is ten items: links to folders take
    // their places in it and are no matches.
    tree.addFolder("Target");
    // Nine links leave one place in the batch of ten, so a file of Disk9 is matched. Ten links
    // fill the batch, and Disk10 gives nothing although it holds three matching files.
    for (const int links : { 9, 10 }) {
        const QString disk = QString("Disk%1").arg(links);
        tree.addFolder(disk);
        // The links' names sort ahead of the files' "logo-b-", so the expected result has the
        // links taking the first places.
        for (int i = 0; i < links; ++i)
            std::filesystem::create_directory_symlink(tree.path("Target").toStdString(),
                (tree.root() / disk.toStdString() / QString("logo-a-%1").arg(i).toStdString()));
        for (int i = 0; i < 3; ++i)
            tree.add(QString("%1/logo-b-%2.eps").arg(disk).arg(i));
    }
    tree.add("Walked/x/logo-1.eps");
    tree.add("Walked/y/logo-2.eps");
    loadControls({ { tree.path("Disk9"), "Nine", kCatalogued },
        { tree.path("Disk10"), "Ten", kCatalogued }, { tree.path("Walked"), "Walked", kWalked } });
    G_USERPREFS.setStopSearchLimit(1);
    const QList<QStringList> found = find("logo");
    // One match from Nine, none from Ten and one from Walked: the limit of 1 holds for each
    // volume, not for the whole Find.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].mid(0, 2), QStringList({ "Nine", "logo-b-0.eps" }));
    // Either of the two files may be reached first, so only the volume is compared.
    EXPECT_EQ(found[1][0], "Walked");
}

// Presses Esc once the first match's row is in the list.
class CancelAtFirstRow final : public osa::WindowObserver {
public:
    void viewChanged(osa::View&, osa::ViewChange) override { }
    void menuItemsInserted(osa::PopUpButton&, int, int) override { }
    void menuItemsRemoved(osa::PopUpButton&, int, int) override { }
    void menuItemChanged(osa::PopUpButton&, int) override { }
    void rowsInserted(osa::TableView& table, int first, int) override
    {
        // Rows are inserted while the handler is still waiting for the search. The key press is
        // posted, not sent, so it lies in the queue as a user's would.
        if (first == 0 && table.name() == "imainwap_findmatcheslist")
            QCoreApplication::postEvent(
                &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    void rowsRemoved(osa::TableView&, int, int) override { }
    void rowChanged(osa::TableView&, int) override { }
    void columnTitleChanged(osa::TableView&, int) override { }
    void selectionChanged(osa::TableView&) override { }
    void scrollRequested(osa::TableView&, int) override { }
    void redrawRequested(osa::View&) override { }

    // Serves only as the receiver that a posted event needs.
    QObject target;
};

TEST_F(FindSearch, OneCancelEndsTheWholeFind)
{
    // Installed on the application before the Find, so it is in place when the observer posts its
    // key.
    InstallUserCancelMonitor(QCoreApplication::instance());
    // The match comes first; many folders follow it on the first volume.
    tree.add("A/aLogo.tif");
    // Fifty folders of twenty each give the walk a thousand more to visit, so that it is still
    // under way when the cancel is noticed, which is looked for every 30 milliseconds.
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 20; ++j)
            std::filesystem::create_directories(
                tree.root() / "A" / QString("z%1/d%2").arg(i).arg(j).toStdString());
    }
    // Would be matched if the cancel ended only the walk of the first volume.
    tree.add("B/Logo.tif");
    loadControls({ { tree.path("A"), "A", kWalked }, { tree.path("B"), "B", kWalked } });
    CancelAtFirstRow observer;
    windows.main().addObserver(&observer);
    EXPECT_EQ(find("Logo"), QList<QStringList>({ row("A", "aLogo.tif", "TIFF image") }));
    // The window outlives the local observer, so it must not keep a pointer to it.
    windows.main().removeObserver(&observer);
    // The beep for an empty result is given only without a cancel and without a match, and here
    // there are both.
    EXPECT_EQ(alerts.beeps, 0);
    EXPECT_TRUE(control("imainwap_findbutton").isEnabled());
}

TEST_F(FindSearch, TheWalkSurvivesLinkLoopsOtherVolumesAndUnreadableFolders)
{
    tree.add("Disk/Logo-1.tif");
    tree.add("Disk/Inner/Logo-inner.tif");
    tree.add("Disk/Shut/Logo-shut.tif");
    tree.add("Disk/Open/Logo-2.tif");
    // The link leads back to the volume's own top folder: a walk that followed it would meet the
    // same files again and again.
    std::filesystem::create_directory_symlink(
        tree.path("Disk").toStdString(), (tree.root() / "Disk" / "Open" / "Loop").string());
    // Without any permissions the folder cannot be listed, and the walk has to go on past it.
    std::filesystem::permissions(tree.root() / "Disk" / "Shut", std::filesystem::perms::none);
    // Inner is a folder of Disk and a volume of its own as well, so a Find on Disk alone has to
    // leave Logo-inner.tif out.
    loadControls(
        { { tree.path("Disk"), "Disk", kWalked }, { tree.path("Disk/Inner"), "Inner", kWalked } });
    // Row 2 is slot 0, the volume Disk.
    QList<QStringList> found = find("Logo", 2);
    // Given back so that the folder can be removed with the rest of the tree.
    std::filesystem::permissions(tree.root() / "Disk" / "Shut", std::filesystem::perms::owner_all);
    QStringList names;
    for (const QStringList& r : found)
        names.append(r[1]);
    names.sort();
    QStringList expected { "Logo-1.tif", "Logo-2.tif" };
    if (::geteuid() == 0) // nothing is unreadable to the superuser
        expected.append("Logo-shut.tif");
    EXPECT_EQ(names, expected);
}

TEST_F(FindSearch, TheKindColumn)
{
    // A kind from the Finder wins over the type. Without one, a type of 0 and four question marks
    // both count as unknown, while "ab c" keeps its space.
    const std::tuple<QString, OSType, QString> cases[] = {
        { "TIFF image", FourCC("TIFF"), "TIFF image" },
        { "", FourCC("JPEG"), "JPEG" },
        { "", 0, "Unknown" },
        { "", FourCC("\?\?\?\?"), "Unknown" },
        { "", FourCC("ab c"), "ab c" },
    };
    for (const auto& [kind, type, text] : cases)
        EXPECT_EQ(FindListKindText(kind, type), text) << type;
}

TEST_F(FindSearch, TheSelectedMatchAndTheButtons)
{
    tree.add("Disk/boats.jpg");
    tree.add("Disk/boats-2.jpg");
    loadControls({ { tree.path("Disk"), "Disk", kWalked } });
    // Two pictures are loaded and none is selected yet; Relink depends on how many are.
    testing::LoadLists({ 1, 2 }, { 1, 2 });
    ASSERT_EQ(find("boats").size(), 2);
    // Relink, Reveal and Open, in that order.
    auto buttons = [&] {
        return std::vector<bool> { control("MAINWAP_ITEM_findrelinkbutton").isEnabled(),
            control("MAINWAP_ITEM_findrevealbutton").isEnabled(),
            control("MAINWAP_ITEM_findopenbutton").isEnabled() };
    };
    EXPECT_EQ(buttons(), std::vector<bool>({ false, false, false }));

    // Row 2, counted from 1, is the second match and is stored as index 1.
    ASKAOrvella::HandleFindListSelectionChanged(2);
    EXPECT_EQ(G_SELECTEDFINDLISTROW, 1);
    EXPECT_EQ(buttons(), std::vector<bool>({ false, true, true })) << "no picture selected";
    G_DISPLAYPICLIST.modify(0, [](picinfo& p) { p.selected = 1; });
    // Changing the picture list does not set the buttons by itself.
    UpdateFindButtons();
    EXPECT_EQ(buttons(), std::vector<bool>({ true, true, true }));
    G_DISPLAYPICLIST.modify(1, [](picinfo& p) { p.selected = 1; });
    UpdateFindButtons();
    EXPECT_EQ(buttons(), std::vector<bool>({ false, true, true })) << "two pictures selected";

    // A row past the matches, and 0, select none: Reveal and Open then do nothing.
    for (const SInt32 r : { 3, 0, -4 }) {
        // With two matches, row 3 lies just past the end, while 0 and -4 fail the test for a row
        // above 0.
        ASKAOrvella::HandleFindListSelectionChanged(r);
        EXPECT_EQ(G_SELECTEDFINDLISTROW, -1) << r;
        EXPECT_EQ(buttons(), std::vector<bool>({ false, false, false })) << r;
    }
    const int beeps = alerts.beeps;
    // Each action returns true although it only beeps, because the code itself is known.
    EXPECT_TRUE(HandleFindAction(514, 0));
    EXPECT_TRUE(HandleFindAction(515, 0));
    EXPECT_EQ(alerts.beeps, beeps + 2);

    // A match whose file has gone beeps.
    ASKAOrvella::HandleFindListSelectionChanged(1);
    // The match stays in the table and selected; only its file is gone, which is noticed when Open
    // is asked for.
    QFile::remove(gFindState.matches[0].path);
    EXPECT_TRUE(HandleFindAction(515, 0));
    EXPECT_EQ(alerts.beeps, beeps + 3);
    // No case handles 513, so the code is reported as not taken.
    EXPECT_FALSE(HandleFindAction(513, 0));
}

// An icon theme with JPEG pictures' icon, in the folder, for the process.
void InstallJpegIconTheme(const QString& folder)
{
    QDir().mkpath(folder + "/hicolor/48x48/mimetypes");
    QFile index(folder + "/hicolor/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The theme lists a single folder of fixed size 48, and the picture has to be saved in that
    // folder to be found.
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/mimetypes\n\n"
                "[48x48/mimetypes]\nSize=48\nType=Fixed\n");
    index.close();
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(folder + "/hicolor/48x48/mimetypes/image-jpeg.png"));
    // The search path is set before the name, so that "hicolor" is found in this folder.
    QIcon::setThemeSearchPaths({ folder });
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

TEST_F(FindSearch, TheSelectedMatchsIconAndItsReveal)
{
    tree.add("Disk/boats.jpg");
    InstallJpegIconTheme(tree.addFolder("icons"));
    loadControls({ { tree.path("Disk"), "Disk", kWalked } });
    // The same script is run twice below; only the selected match differs between the runs.
    const QString displayIcon = QStringLiteral(
        "tell window \"Main\"\ntell box \"LEFTPLACARD\"\ncall method \"DisplayIcon:which:\" of "
        "class \"KestrinClass\" with parameters {image view \"LEFTPLACARD_PREVIEW\", 0}\nend "
        "tell\nend tell");
    osa::ImageView& view = windows.in<osa::ImageView>(
        { QStringLiteral("LEFTPLACARD"), QStringLiteral("LEFTPLACARD_PREVIEW") });
    ASSERT_EQ(find("boats").size(), 1);
    ASKAOrvella::HandleFindListSelectionChanged(1);
    ASSERT_EQ(SimpleRunAppleScript(displayIcon), noErr);
    // The theme's picture is 48 by 48, so this size shows that the view gets an enlarged image.
    EXPECT_EQ(view.image().size(), QSize(256, 256));
    // No match selected: the view is cleared rather than showing a match it no longer names.
    ASKAOrvella::HandleFindListSelectionChanged(0);
    ASSERT_EQ(SimpleRunAppleScript(displayIcon), noErr);
    EXPECT_TRUE(view.image().isNull());

    // Reveal asks the file manager to show the match's file, by its path.
    testsupport::PrivateSessionBus bus;
    // Set before the reveal, so that its call goes to the private bus, where the fake file manager
    // records it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    testsupport::FakeFileManagerService fileManager(
        bus.address(), testsupport::FakeFileManagerService::Answer::Success);
    // Selected again because the step before cleared the selection, and Reveal would then only
    // beep.
    ASKAOrvella::HandleFindListSelectionChanged(1);
    EXPECT_TRUE(HandleFindAction(514, 0));
    ASSERT_EQ(fileManager.calls().size(), 1u);
    EXPECT_EQ(fileManager.calls()[0].uris,
        QStringList(
            { QUrl::fromLocalFile(tree.path("Disk/boats.jpg")).toString(QUrl::FullyEncoded) }));
}

TEST_F(FindSearch, TheChasingArrowsScripts)
{
    // The whole text is compared, as the order of the lines decides which object each command goes
    // to. Only the start script carries the update.
    EXPECT_EQ(StartChasingArrowsScript("arrows", "Main"),
        "tell window \"Main\"\ntell progress indicator \"arrows\"\nstart\nend tell\nupdate\nend "
        "tell");
    EXPECT_EQ(StopChasingArrowsScript("arrows", "Main"),
        "tell window \"Main\"\ntell progress indicator \"arrows\"\nstop\nend tell\nend tell");
}

} // namespace
} // namespace scriptapp
