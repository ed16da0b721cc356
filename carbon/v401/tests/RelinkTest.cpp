// Orvella401's relink from its search and link panels: the selected picture and its other
// occurrences move to the chosen file, but not an occurrence whose path is unknown (which
// version 5's walk takes).
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileManagerState.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella401;
using test::whileDialogShows;
using v5::picinfo;
using xtkit::XTOp;

// Each case opens a layout with three boxes that show the same file, selects the row of box 1, and
// relinks through one panel's own controls. The search case finds the new file by name and picks
// the hit, while the link case puts it into the settings as the replacement. The results are read
// from the host's layout after the dialog has closed, not from the picture lists. The page
// returned here may be null, so callers check it before use.
QWidget* panelPage(QWidget& window, const char* button, const char* page)
{
    click(window.findChild<QWidget*>(button));
    return window.findChild<QWidget*>("item200")->findChild<QWidget*>(page);
}

TEST(Orvella401Relink, FromTheSearchAndLinkPanels)
{
    testsupport::FixtureTree tree;
    // Both files hold the same bytes, so the boxes can be told apart by path alone.
    const QByteArray tiff = test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
    tree.add("disk/old.tif", tiff);
    tree.add("disk/new/fresh.tif", tiff);
    const QString fresh = tree.path("disk/new/fresh.tif");

    const struct {
        const char* panel;
        // Returns nothing because a failed ASSERT leaves by a plain return; it ends this function
        // only, and the test goes on.
        std::function<void(QWidget& window)> relink;
    } cases[] = {
        { "search",
            [](QWidget& window) {
                SetSetting(PrefItem::searchRetainAttributes, 1);
                SetSetting(PrefItem::searchApplyToAll, 1);
                QWidget* page = panelPage(window, "item70", "page1");
                ASSERT_NE(page, nullptr);
                auto* name = page->findChild<QLineEdit*>("item2");
                name->setText("fresh");
                // Return in the name field starts the Find. sendEvent delivers the key before it
                // returns, so the hits can be read right after it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(name, &press);
                auto* found = page->findChild<QTreeWidget*>("item6");
                // The volume holds old.tif and fresh.tif, and only the second matches "fresh".
                ASSERT_EQ(found->topLevelItemCount(), 1);
                found->setCurrentItem(found->topLevelItem(0));
                click(page->findChild<QWidget*>("item13"));
            } },
        { "link",
            [&fresh](QWidget& window) {
                SetSetting(PrefItem::linkRetainAttributes, 1);
                SetSetting(PrefItem::linkApplyToAll, 1);
                QWidget* page = panelPage(window, "item15", "page2");
                ASSERT_NE(page, nullptr);
                auto* action = page->findChild<QComboBox*>("item5");
                action->setCurrentIndex(0);
                // Setting the index from code doesn't emit activated, which Qt keeps for a user's
                // choice, so it is emitted by hand.
                emit action->activated(0);
                FSSpec spec;
                ASSERT_EQ(FSSpecForPath(fresh, &spec), noErr);
                // The file and its chosen flag go straight into the settings, so no file dialog
                // has to be worked.
                ASSERT_TRUE(StorePrefFileSpec(DialogSettings(), PrefItem::replacementFile, spec));
                SetSetting(PrefItem::replacementChosen, 1);
                click(page->findChild<QWidget*>("item14"));
            } },
    };
    // Makes the fixture's disk folder the only volume, before any host starts. The search looks
    // through it, and the link case turns its path into an FSSpec on it.
    filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path("disk"), "Disk" } }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        HostedOrvella401 hosted(HostedOrvella401::Example::closed);
        ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree,
            { v5::test::PictureBox(tree, 1, 1, "disk/old.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 2, "disk/old.tif", "TIFF"),
                v5::test::PictureBox(tree, 3, 3, "disk/old.tif", "TIFF") });
        whileDialogShows(
            *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
            [&](QWidget& window) {
                PictureLists<picinfo>& lists = PicLists<picinfo>();
                // Changes only the cell's state, once the dialog has its lists; the box in the
                // layout still points to old.tif.
                lists.full[lists.full.rowOfBox(3)][v5::kPath].state = kCellUnknown;
                auto* list = window.findChild<QTreeWidget*>("item5");
                ASSERT_NE(list, nullptr);
                // The tree's rows follow the display list, whose order need not be that of the
                // boxes, so box 1 is looked up by its ID.
                for (std::int32_t row = 0; row < lists.display.count(); ++row) {
                    if (lists.display[row].header.boxID == 1)
                        list->setCurrentItem(list->topLevelItem(row));
                }
                // Relinks as often as there are rows, three times here, so box 3 must keep its
                // path through repeated relinks and not just the first.
                for (std::int32_t row = 0; row < lists.full.count(); ++row)
                    c.relink(window);
            });
        const auto pathOf = [&](boxid32 id) {
            return hosted.host->documents().currentLayout()->findBox(id)->picture->path;
        };
        EXPECT_EQ(pathOf(1), fresh);
        EXPECT_EQ(pathOf(2), fresh);
        EXPECT_EQ(pathOf(3), tree.path("disk/old.tif")) << "its path is unknown";
    }
    // The volume table outlives the host, so it is put back for the tests that follow.
    filemanager::resetVolumeTable();
}

} // namespace
} // namespace carbon
