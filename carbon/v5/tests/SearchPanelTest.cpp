// The search panel in the main dialog: a missing picture placed twice is found by name on the
// one volume and relinked, its other occurrence with it; a screenshot of the panel's results.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using test::HostedOrvella5;
using xtkit::XTOp;

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

TEST(Orvella5SearchPanel, AMissingPictureIsFoundAndRelinkedWithItsOccurrences)
{
    testsupport::FixtureTree tree;
    const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
    tree.add("disk/kept.tif", tiff);
    tree.add("disk/moved/Lost Harbour.tif", tiff);
    tree.add("disk/moved/harbour notes.txt", "x");
    filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path("disk"), "Disk" } }));
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "disk/Lost Harbour.tif", "TIFF"),
            test::PictureBox(tree, 2, 2, "disk/kept.tif", "TIFF"),
            test::PictureBox(tree, 3, 3, "disk/Lost Harbour.tif", "TIFF") });
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            ASSERT_NE(list, nullptr);
            QTreeWidgetItem* lost = nullptr;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    if (list->topLevelItem(row)->text(column).contains("Missing"))
                        lost = list->topLevelItem(row);
                }
            }
            ASSERT_NE(lost, nullptr);
            list->setCurrentItem(lost);
            click(window.findChild<QWidget*>("item70"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page1");
            ASSERT_NE(page, nullptr);
            auto* name = page->findChild<QLineEdit*>("item2");
            ASSERT_NE(name, nullptr);
            name->setText("harbour");
            click(page->findChild<QWidget*>("item3"));
            auto* found = page->findChild<QTreeWidget*>("item6");
            ASSERT_NE(found, nullptr);
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella5-search-panel.png"));
            ASSERT_EQ(found->topLevelItemCount(), 2);
            EXPECT_EQ(found->topLevelItem(0)->text(1), "Lost Harbour.tif");
            EXPECT_EQ(found->topLevelItem(0)->text(0), "Disk");
            click(page->findChild<QWidget*>("item13"));
        });
    for (const boxid32 id : { 1, 3 })
        EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(id)->picture->path,
            tree.path("disk/moved/Lost Harbour.tif"))
            << id;
    EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(2)->picture->path,
        tree.path("disk/kept.tif"));
    filemanager::resetVolumeTable();
}

} // namespace
} // namespace carbon::v5
