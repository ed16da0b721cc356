// The found file's preview in the search panel: a picture drawn by an outside renderer (EPS,
// PDF, Illustrator) shows its icon while it is made and its thumbnail once it is in.
#include "browser/tools/search/tests/SearchTableFixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/LargePictures.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace searchtest {
namespace {

constexpr qint64 kSmallPicture = 96 * 1024;

class SearchPreview : public SearchTableTest {
protected:
    void SetUp() override
    {
        SearchTableTest::SetUp();
        mountVolumes({ "Disk" });
        disks.add("Disk/Links/poster.eps", testsupport::largeEPS(kSmallPicture));
        disks.add("Disk/Links/brochure.pdf", testsupport::largePDF(kSmallPicture));
        disks.add("Disk/Links/logo.ai", testsupport::largePDF(kSmallPicture));
        fillLists({ missingPicture(255, "/old/poster.eps"),
            missingPicture(260, "/old/brochure.pdf"), missingPicture(270, "/old/logo.ai") });
        table->loadSearchPanelControls();
        search();
        ASSERT_EQ(table->searchResults().size(), 3u);
    }
};

TEST_F(SearchPreview, PreviewsOfRenderedFormatsArriveWhenMade)
{
    window.resize(900, 600);
    page.resize(400, 560);
    page.show();
    QLabel& preview = *panel().newPictureIcon;
    for (int row = 0; row < 3; ++row) {
        panel().searchTableView->selectRow(row);
        const QString name = table->searchResults()[std::size_t(G_SELECTEDFINDLISTROW)].filePath;
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(preview.pixmap().isNull()) << "the icon while it is made";
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return testsupport::showsGradient(preview.pixmap().toImage()); }, 30000));
        if (name.endsWith(".eps")) {
            EXPECT_TRUE(page.grab().save(
                testsupport::screenshotsFolder() + "/search-panel-eps-preview.png"));
        }
    }
}

} // namespace
} // namespace searchtest
