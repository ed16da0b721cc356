// The XTension's panels never keep its window waiting on a picture file: selection changes and
// the panels opened one after another run under a stall watchdog while the boxes link EPS, PDF
// and TIFF files of tens of megabytes.
#include "browser/core/ListRoutines.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LargePictures.h"
#include "tests/support/StallWatchdog.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// Ghostscript reads every byte of the EPS.
constexpr int kRenderWaitMs = 60000;

// The file's contents replaced, its modification time kept: the host still finds it as it
// placed it.
void replaceKeepingTime(const QString& path, const QByteArray& contents)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

bool showsGradient(const QLabel& view)
{
    return testsupport::showsGradient(view.pixmap().toImage());
}

TEST(XTensionPanels, NoSelectionOrPanelWaitsOnLargePictureFiles)
{
    LinkedProject project({ { 1, "pictures/poster.eps" }, { 2, "pictures/brochure.pdf" },
        { 3, "pictures/scan.tif" } });
    replaceKeepingTime(project.tree.path("pictures/poster.eps"), testsupport::largeEPS());
    replaceKeepingTime(project.tree.path("pictures/brochure.pdf"), testsupport::largePDF());
    replaceKeepingTime(project.tree.path("pictures/scan.tif"), testsupport::largeTIFF());
    project.load();
    QLabel& preview = *project.nib().session().leftPanel().view().previewView();

    testsupport::StallWatchdog watchdog;
    for (const qint64 box : { 1, 2, 3 }) {
        watchdog.step(QStringLiteral("selecting box %1 and waiting for its preview").arg(box));
        project.select({ sim::quarkxpress::BoxId(box) });
        RefreshLeftPanelAndButtons();
        EXPECT_TRUE(testsupport::waitUntil([&] { return showsGradient(preview); }, kRenderWaitMs))
            << box;
    }
    for (const XTPanel panel : kXTPanels) {
        watchdog.step(QStringLiteral("opening panel %1").arg(qint64(panel)));
        project.nib().panels().handleClickOnPanel(panel);
        testsupport::waitUntil([] { return false; }, 50);
    }
}

} // namespace
} // namespace xtension::test
