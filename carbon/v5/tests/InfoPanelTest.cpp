// The information panel: its colour, preview, path and print-status rules, and the panel in
// the main dialog beside the version 5 host (a picture of each status, the print status of
// two pictures, the path pop-up's reveals, show in the document, the dimensions unit).
#include "carbon/v5/InfoPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/InfoPanelRules.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OptionsPanel.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FileManagerState.h"
#include "sim/quarkxpress/model/Selection.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/Printers.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>

namespace carbon::v5 {
namespace {

using carbon::test::click;
using carbon::test::screenshot;
using sim::quarkxpress::HostOp;
using test::HostedOrvella5;
using xtkit::XTOp;

// The first four tests call the panel's rules directly with fixed inputs. The rest open the main
// dialog in a simulated host, select picture rows by box id, fill the panel, and then read or
// drive its numbered items. Clicks on an item fill its pop-up, and an emitted activated or
// editingFinished signal stands in for the user's choice. Results are checked in the widgets, in
// the host's boxes, in the stored preferences, on disk and in the calls that reach a fake file
// manager on a private bus. The fixture's volume table and bus setting outlive a single object, so
// its destructor puts both back.
TEST(InfoPanelRules, ColoursOfTheStatusAndTheLabelSwatch)
{
    // Colour channels run from 0 to 65535. A modified picture and one with XT_CARBON_XTMISSING
    // share the same yellow, so the colour alone does not tell these two statuses apart.
    EXPECT_EQ(StatusColor(XT_CARBON_OK), (RGBColor { 0, 65535, 0 }));
    EXPECT_EQ(StatusColor(XT_CARBON_MISSING), (RGBColor { 65535, 0, 0 }));
    EXPECT_EQ(StatusColor(XT_CARBON_MODIFIED), (RGBColor { 65535, 65535, 0 }));
    EXPECT_EQ(StatusColor(XT_CARBON_XTMISSING), (RGBColor { 65535, 65535, 0 }));
    const struct {
        const char* label;
        // Empty means that the label has no swatch colour, which differs from "None", whose colour
        // is white. The match is exact and heeds case: "Purple" has a colour and "purple" has
        // none.
        std::optional<RGBColor> color;
    } labels[] = {
        { "Blue", RGBColor { 7680, 36864, 65535 } },
        { "Purple", RGBColor { 37632, 28672, 56064 } },
        { "Orange", RGBColor { 65535, 17203, 0 } },
        { "None", RGBColor { 65535, 65535, 65535 } },
        { "? ", std::nullopt },
        { "purple", std::nullopt },
    };
    for (const auto& [label, color] : labels)
        EXPECT_EQ(FinderLabelSwatchColor(label), color) << label;
}

// Top, left, bottom, right; nothing for no rectangle.
std::optional<std::array<int, 4>> sides(const std::optional<xtrect>& rect)
{
    // Turning the rectangle into an optional array lets one comparison cover both the four sides
    // and the case of no rectangle.
    if (!rect)
        return std::nullopt;
    return std::array<int, 4> { rect->top, rect->left, rect->bottom, rect->right };
}

TEST(InfoPanelRules, ThePreviewIsFittedAndCentredBothWays)
{
    const xtrect frame { 0, 0, 196, 196 };
    using Sides = std::array<int, 4>;
    // The longer side fills the frame and the other keeps the proportion: 300 x 100 scales by
    // 196/300, which gives a height of 65. The spare 131 is halved to a top of 65, so the bottom
    // is 130. The next case is the same picture turned on its side.
    EXPECT_EQ(sides(FittedPreviewRect(frame, 300, 100)), (Sides { 65, 0, 130, 196 }));
    EXPECT_EQ(sides(FittedPreviewRect(frame, 100, 300)), (Sides { 0, 65, 196, 130 }));
    EXPECT_EQ(sides(FittedPreviewRect(frame, 50, 50)), (Sides { 0, 0, 196, 196 }))
        << "a small picture is drawn larger";
    // A width of zero leaves no scale to work out, so the answer is no rectangle rather than an
    // empty one.
    EXPECT_EQ(sides(FittedPreviewRect(frame, 0, 50)), std::nullopt);
}

TEST(InfoPanelRules, PathRowsAndTheLevelEachRowReveals)
{
    const QString path = "Disk:Shoots:harbour.tif";
    EXPECT_EQ(PathPopUpRows(path), QStringList({ "Disk", "Shoots", "harbour.tif" }));
    // A trailing colon marks a folder and adds no empty last row.
    EXPECT_EQ(PathPopUpRows("Disk:Shoots:"), QStringList({ "Disk", "Shoots" }));
    const struct {
        std::int32_t row;
        std::optional<QString> revealed;
    } rows[] = { { 0, "Disk:" }, { 1, "Disk:Shoots:" }, { 2, path }, { 3, std::nullopt },
        { -1, std::nullopt } };
    // Rows count from the volume down, but PathOfLevel counts levels up from the file, hence 3 - 1
    // - row. Row 2 is level 0, the whole path, and row 0 is level 2, "Disk:". Rows 3 and -1 become
    // levels -1 and 3, both outside the path, and give nothing. Folder results keep their closing
    // colon.
    for (const auto& [row, revealed] : rows)
        EXPECT_EQ(PathOfLevel(path, 3, 3 - 1 - row), revealed) << row;
}

TEST(InfoPanelRules, TheCheckedPrintStatusRow)
{
    // The first count is of pictures that print and the second of suppressed ones. Row 0 is
    // checked when all print and row 1 when all are suppressed; a mixture or an empty selection
    // checks no row.
    EXPECT_EQ(CheckedPrintStatusRow(2, 0), 0);
    EXPECT_EQ(CheckedPrintStatusRow(0, 3), 1);
    EXPECT_EQ(CheckedPrintStatusRow(1, 1), -1);
    EXPECT_EQ(CheckedPrintStatusRow(0, 0), -1);
}

// Runs `during` with the main dialog open and its panel page found.
void withPanel(
    HostedOrvella5& hosted, const std::function<void(QWidget& window, QWidget& panel)>& during)
{
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            // The page is looked up inside item28 because object names are not unique across the
            // window: pages of other items carry their own item numbers.
            QWidget* panel = window.findChild<QWidget*>("item28")->findChild<QWidget*>("page0");
            // A failed assertion here returns from this lambda only, so `during` is skipped and
            // the calling test goes on after the dialog closes.
            ASSERT_NE(panel, nullptr);
            during(window, *panel);
        });
}

// Selects the display rows of the boxes in the list, then the panel is filled.
void select(QWidget& window, std::initializer_list<boxid32> boxes)
{
    // Clearing first makes each call replace the selection instead of adding to it. An empty list
    // of boxes therefore leaves nothing selected, which the tests use for the panel's empty state.
    auto* list = window.findChild<QTreeWidget*>("item5");
    list->clearSelection();
    // The display list and the tree share their row order, so an index into one is valid in the
    // other. A box id that is not in the list is passed over silently.
    const auto& display = PicLists<picinfo>().display;
    for (std::int32_t row = 0; row < display.count(); ++row) {
        if (std::find(boxes.begin(), boxes.end(), display[row].header.boxID) != boxes.end())
            list->topLevelItem(row)->setSelected(true);
    }
    // Filling the panel directly spares the tests a wait for the dialog's timer after each change
    // of selection.
    DisplaySelectedRowInLeftPlacard();
}

QWidget* panelItem(QWidget& panel, int item)
{
    // Gives null when the panel has no such item; textColor and background use the result
    // unchecked, so they need an item that exists.
    return panel.findChild<QWidget*>(QString("item%1").arg(item));
}

QString text(QWidget& panel, int item)
{
    auto* label = qobject_cast<QLabel*>(panelItem(panel, item));
    // A missing label yields a text naming its number, so a comparison fails with a readable
    // message instead of following a null pointer.
    return label ? label->text() : QString("<no item %1>").arg(item);
}

QComboBox* popUp(QWidget& panel, int item)
{
    // Null when the item is absent or is not a combo box. The pointer can be kept across clicks,
    // since the tests see the same box filled again.
    return qobject_cast<QComboBox*>(panelItem(panel, item));
}

QColor textColor(QWidget& panel, int item)
{
    // The colour is read from the palette, not from drawn pixels, so the panel must set it there
    // for these checks to see it.
    return panelItem(panel, item)->palette().color(QPalette::WindowText);
}

QColor background(QWidget& panel, int item)
{
    return panelItem(panel, item)->palette().color(QPalette::Window);
}

// The bus's daemon is started before the host and its threads.
struct PrivateBusFirst {
    // Being in a base class, the bus is built before the fixture's members and destroyed after
    // them. As a member it would depend on its place among the others.
    testsupport::PrivateSessionBus bus;
};

class InfoPanelTest : protected PrivateBusFirst, public ::testing::Test {
protected:
    InfoPanelTest()
    {
        const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
        // Both files exist, while lost.tif, used by box 2 below, is never written; that is what
        // makes its picture missing.
        tree.add("disk/Shoots/harbour.tif", tiff);
        tree.add("disk/Shoots/quay.tif", tiff);
        // Mounting the disk folder as the volume "Disk" gives harbour.tif a path of three parts,
        // Disk, Shoots and the file, which the path pop-up test counts.
        filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path("disk"), "Disk" } }));
        // The size of 300 x 100 is chosen so that the preview leaves grey bands above and below
        // the picture.
        QJsonObject wide = test::PictureBox(tree, 1, 1, "disk/Shoots/harbour.tif", "TIFF",
            { { "size", QJsonObject { { "width", 300 }, { "height", 100 } } } });
        QJsonObject suppressed = test::PictureBox(tree, 3, 3, "disk/Shoots/quay.tif", "TIFF");
        // Only box 3 is suppressed, so selecting boxes 1 and 3 together gives a mixed print
        // status.
        suppressed.insert("suppressPrint", true);
        test::OpenLayoutOfBoxes(hosted, tree,
            { wide, test::PictureBox(tree, 2, 2, "disk/Shoots/lost.tif", "TIFF"), suppressed });
        // Runs after the members are built, so the fake file manager is already there when the
        // panel is pointed at its bus.
        SetInfoPanelFileManagerBus(bus.connect("info-panel-reveal"));
    }
    ~InfoPanelTest() override
    {
        // The panel is moved off the private connection before that connection is dropped by name;
        // the bus itself ends later, with the base class.
        SetInfoPanelFileManagerBus(QDBusConnection::sessionBus());
        QDBusConnection::disconnectFromBus("info-panel-reveal");
        filemanager::resetVolumeTable();
    }

    void withPanel(const std::function<void(QWidget& window, QWidget& panel)>& during)
    {
        // The qualifier is needed: inside the class, the plain name finds this member and not the
        // free function.
        v5::withPanel(hosted, during);
    }

    static QString uri(const QString& path)
    {
        // Full encoding gives the same spelling as the URIs the panel sends, which are compared as
        // plain strings.
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    // Members are destroyed in reverse order: the file manager first, then the host, and the file
    // tree last, so the files outlast the host that refers to them.
    testsupport::FixtureTree tree;
    HostedOrvella5 hosted { HostedOrvella5::Example::closed };
    testsupport::FakeFileManagerService fileManager { bus.address(),
        testsupport::FakeFileManagerService::Answer::Success };
};

TEST_F(InfoPanelTest, APictureOfEachStatusAndNoneOrSeveral)
{
    withPanel([&](QWidget& window, QWidget& panel) {
        // The main dialog's timer fills the panel once the selection changed.
        auto* list = window.findChild<QTreeWidget*>("item5");
        // The panel is not filled by hand here, so this step alone proves that a change of
        // selection reaches it through the timer.
        list->setCurrentItem(list->topLevelItem(0));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !text(panel, 80).isEmpty(); }));

        select(window, { 1 });
        EXPECT_EQ(text(panel, 80), "harbour.tif");
        EXPECT_EQ(text(panel, 7), "1");
        EXPECT_EQ(textColor(panel, 39), QColor(0, 255, 0));
        const QPixmap preview = panel.findChild<QWidget*>("item1")->findChild<QLabel*>()->pixmap();
        // The picture is fitted to 196 x 65, covering rows 65 to 130 of the square. Rows 30 and
        // 170 therefore lie in the grey margin and row 98 in the middle of the picture.
        ASSERT_EQ(preview.size(), QSize(196, 196));
        const QImage drawn = preview.toImage();
        const QColor grey = QColorOfRGBColor({ 43690, 43690, 43690 });
        EXPECT_EQ(drawn.pixelColor(98, 30), grey) << "above the 196 x 65 picture";
        EXPECT_NE(drawn.pixelColor(98, 98), grey) << "the picture, centred";
        EXPECT_EQ(drawn.pixelColor(98, 170), grey) << "below it";
        EXPECT_EQ(InfoPanelPictureName(), "harbour.tif");
        screenshot(window, "orvella5-info-panel-ok.png");

        select(window, { 2 });
        EXPECT_EQ(text(panel, 80), "lost.tif");
        EXPECT_EQ(textColor(panel, 39), QColor(255, 0, 0));
        EXPECT_EQ(background(panel, 60), QColorOfRGBColor(kNoFileSwatch));
        // The search page is a separate page of item200, yet filling the panel for a missing
        // picture also fills its name field.
        auto* search = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page1");
        EXPECT_EQ(search->findChild<QLineEdit*>("item2")->text(), "lost.tif")
            << "a search starts with the missing picture's name";
        screenshot(window, "orvella5-info-panel-missing.png");

        // With several pictures the name is cleared and item6 is disabled, but item30 stays
        // enabled because a print status can be set for all of them at once.
        select(window, { 1, 3 });
        EXPECT_EQ(text(panel, 80), "");
        EXPECT_EQ(InfoPanelPictureName(), "");
        EXPECT_FALSE(panel.findChild<QWidget*>("item6")->isEnabled());
        EXPECT_TRUE(panel.findChild<QWidget*>("item30")->isEnabled()) << "print status of several";
        screenshot(window, "orvella5-info-panel-several.png");
        select(window, {});
        EXPECT_FALSE(panel.findChild<QWidget*>("item30")->isEnabled());
    });
}

TEST_F(InfoPanelTest, ThePrintStatusOfTwoPicturesMixedThenAllPrinting)
{
    withPanel([&](QWidget& window, QWidget& panel) {
        select(window, { 1, 3 });
        click(panel.findChild<QWidget*>("item30"));
        QComboBox* print = popUp(panel, 903);
        ASSERT_EQ(print->count(), 2);
        EXPECT_EQ(print->itemText(1), "Suppress Printout");
        EXPECT_EQ(print->currentIndex(), -1) << "mixed: no row checked";
        // Emitting the signal runs the handler without opening the menu, and does not move the
        // current index. That index is expected to change only when the next click on item30 fills
        // the pop-up again.
        emit print->activated(0);
        for (const boxid32 box : { 1, 3 }) {
            EXPECT_FALSE(hosted.host->documents().currentLayout()->findBox(box)->suppressPrint)
                << box;
            // The list's own record must follow the host's box; otherwise the panel would go on
            // showing the old status after the change.
            EXPECT_EQ(test::RowOfBox(box)[kPrintStatus].value[0], 0) << "read again " << box;
        }
        click(panel.findChild<QWidget*>("item30"));
        EXPECT_EQ(print->currentIndex(), 0) << "every one prints";

        // With every write failing, two selected boxes must give two reports: the first failure
        // does not stop the second box from being tried. The count also shows that the earlier
        // change reported nothing.
        hosted.host->faults().set(
            HostOp::boxRecordWrite32, sim::quarkxpress::Fault::error(paramErr));
        emit print->activated(1);
        EXPECT_EQ(hosted.host->errorReports().size(), 2) << "each failed write reported";
    });
}

TEST_F(InfoPanelTest, ThePathRowsRevealTheirFolderAndShowInTheDocument)
{
    withPanel([&](QWidget& window, QWidget& panel) {
        select(window, { 1 });
        click(panel.findChild<QWidget*>("item603"));
        QComboBox* path = popUp(panel, 905);
        ASSERT_EQ(path->count(), 3);
        EXPECT_TRUE(path->itemText(2).endsWith("harbour.tif"));
        emit path->activated(1);
        emit path->activated(0);
        // Rows 1 and 0 reveal the Shoots folder and the volume's folder, in the order they were
        // picked. The volume's name, Disk, is turned back into its real folder on the way.
        const std::vector<testsupport::ShowItemsCall> calls = fileManager.calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].uris, QStringList { uri(tree.path("disk/Shoots")) });
        EXPECT_EQ(calls[1].uris, QStringList { uri(tree.path("disk")) });

        select(window, { 2 });
        click(panel.findChild<QWidget*>("item603"));
        ASSERT_EQ(path->count(), 3) << "a missing picture's folders, disabled";
        emit path->activated(1);
        // The picture's file is gone but its folder still exists, so choosing the folder row makes
        // a third call.
        EXPECT_EQ(fileManager.calls().size(), 3u);

        select(window, {});
        click(panel.findChild<QWidget*>("item603"));
        ASSERT_EQ(path->count(), 1);
        EXPECT_EQ(path->itemText(0), "No Selection");

        select(window, { 2 });
        // The flag is set by hand before the click. The box belongs to a missing picture, since
        // showing it in the document needs only the box and not the file.
        G_SHOWINDOCUMENT_ON = 1;
        click(panel.findChild<QWidget*>("item605"));
        EXPECT_EQ(hosted.host->shownBox(), 2);
        EXPECT_EQ(sim::quarkxpress::currentBox(*hosted.host->documents().currentLayout()), 2);
    });
}

// Allowing renaming shows the field (disabled for a missing picture); a name with a colon or
// none beeps and the old name comes back; a sound one renames the file.
TEST_F(InfoPanelTest, TheNameFieldWhenRenamingIsAllowed)
{
    testsupport::ScriptedAlerts alerts;
    withPanel([&](QWidget& window, QWidget& panel) {
        select(window, { 1 });
        auto* field = panel.findChild<QLineEdit*>("item3");
        // Renaming starts switched off, so the name is shown by the plain label in item80 and the
        // field is hidden; the two are never visible together in this test.
        EXPECT_FALSE(field->isVisible());
        click(panel.findChild<QWidget*>("item602"));
        // Bit 0 of the flags preference holds the choice, and the click on item602 turns it over;
        // a second click below takes it back.
        EXPECT_EQ(UserPrefs().integer(PrefItem::flags) & 1, 1);
        EXPECT_TRUE(field->isVisible());
        EXPECT_TRUE(field->isEnabled());
        EXPECT_FALSE(panel.findChild<QWidget*>("item80")->isVisible());
        EXPECT_EQ(field->text(), "harbour.tif");
        // The colon separates the parts of a Mac path, so it cannot be part of a name. Each
        // refused entry beeps once, which gives the count of 2 below.
        for (const char* typed : { "har:bour.tif", "" }) {
            field->setText(typed);
            emit field->editingFinished();
            EXPECT_EQ(field->text(), "harbour.tif") << typed;
        }
        EXPECT_EQ(alerts.beeps, 2);
        // A sound name renames the file and relinks its box; one taken is refused by the host.
        field->setText("quay.tif");
        // The fixture already holds a quay.tif in the same folder, so the rename fails: the file
        // keeps its name and the field returns to it.
        emit field->editingFinished();
        EXPECT_TRUE(QFileInfo::exists(tree.path("disk/Shoots/harbour.tif")));
        EXPECT_EQ(field->text(), "harbour.tif");
        field->setText("Harbour at dawn.tif");
        emit field->editingFinished();
        EXPECT_FALSE(QFileInfo::exists(tree.path("disk/Shoots/harbour.tif")));
        // The box has to follow the renamed file, or the picture would turn up as missing.
        EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(1)->picture->path,
            tree.path("disk/Shoots/Harbour at dawn.tif"));
        EXPECT_EQ(field->text(), "Harbour at dawn.tif");
        select(window, { 2 });
        // There is no file to rename, so the field stays visible but takes no input.
        EXPECT_FALSE(field->isEnabled()) << "a missing picture's name";
        click(panel.findChild<QWidget*>("item602"));
        EXPECT_FALSE(field->isVisible());
        EXPECT_TRUE(panel.findChild<QWidget*>("item80")->isVisible());
    });
}

// The formats example: a modified picture's yellow status, an EPS picture's fonts and
// colours from the host and its file's embedded font, a master page's picture shown there.
TEST(InfoPanelFormats, StatusesEPSListsAndAMasterPagePicture)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    withPanel(hosted, [&](QWidget& window, QWidget& panel) {
        {
            // The extra block ends the life of this object before the first row is selected, so it
            // covers just the setting and its click handler.
            const CurrentDialog main(g_orvelladlgid);
            SetSettingsBit(kReadAdditionalEPSInfoBit, true);
            HandleClickOnReadAdditionalEPSInfo(Records());
        }
        select(window, { 504 });
        EXPECT_EQ(textColor(panel, 39), QColor(255, 255, 0));
        screenshot(window, "orvella5-info-panel-modified.png");

        select(window, { 516 });
        ASSERT_TRUE(panelItem(panel, 33)->isEnabled());
        click(panelItem(panel, 33));
        // The pop-up must list as many entries as the record counts. The check for more than zero
        // that follows keeps an empty pop-up and a zero count from passing as a match.
        EXPECT_EQ(popUp(panel, 901)->count(), test::RowOfBox(516)[kHostEPSFonts].value[0]);
        EXPECT_GT(popUp(panel, 901)->count(), 0);
        click(panelItem(panel, 36));
        EXPECT_EQ(popUp(panel, 902)->count(), test::RowOfBox(516)[kEPSColors].value[0]);
        EXPECT_GT(popUp(panel, 902)->count(), 0);
        screenshot(window, "orvella5-info-panel-eps.png");

        select(window, { 519 });
        click(panelItem(panel, 68));
        // Item 68 fills the same pop-up 901 as item 33, this time from the font names kept in the
        // record, so its content depends on which item was clicked last.
        EXPECT_EQ(popUp(panel, 901)->count(), test::RowOfBox(519).epsFontNames.size());

        select(window, { 503 });
        EXPECT_FALSE(panelItem(panel, 33)->isEnabled()) << "no EPS fonts";

        select(window, { 501 });
        G_SHOWINDOCUMENT_ON = 1;
        click(panelItem(panel, 605));
        EXPECT_EQ(hosted.host->shownBox(), 501);
        // The picture sits on a master page, so showing its box also has to switch the document's
        // view to its master pages.
        EXPECT_TRUE(
            hosted.host->documents().view(hosted.host->documents().currentDoc())->showMasterPages);
    });
}

TEST_F(InfoPanelTest, TheDimensionsUnitIsStoredAndShown)
{
    withPanel([&](QWidget& window, QWidget& panel) {
        select(window, { 1 });
        QComboBox* units = popUp(panel, 904);
        ASSERT_EQ(units->count(), 7);
        emit units->activated(3);
        // The row number itself is stored, so the order of the seven rows is part of the meaning
        // of the saved preference. The dimensions text changes at once, without a new selection.
        EXPECT_EQ(UserPrefs().integer(PrefItem::dimensionsUnit), 3);
        EXPECT_TRUE(text(panel, 11).contains("mm")) << qPrintable(text(panel, 11));
    });
}

} // namespace
} // namespace carbon::v5
