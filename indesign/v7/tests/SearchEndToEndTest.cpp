// The search for the example's missing picture, end to end: the program's session against
// the simulated InDesign hosted in the test's process, the picture's file found below a
// chosen folder, relinked through the results by the link tool, and read again from InDesign.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/Panels.h"
#include "browser/tools/search/SearchPanel.h"
#include "browser/tools/search/SearchTable.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "tests/support/ScriptedAlerts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

constexpr qint64 kBoats = 255; // the sample's missing picture

// The sample loaded with the search panel open, boats.jpg's file put below a folder chosen as
// the scope, and the search run.
class SearchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.start();
        f.session.panels().toolsButtonAction(); // the tools area shown
        HandleClickOnSearchButton();
        found = f.tree.path("work/Found/Job 12/boats.jpg");
        QDir().mkpath(f.tree.path("work/Found/Job 12"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/boats.jpg"), found));

        QComboBox& scope = *panel().volumePopUp;
        alerts.chosen.push_back({ f.tree.path("work/Found") });
        scope.setCurrentIndex(scope.count() - 1);
        table().volumePopUpAction(scope.count() - 1);
        panel().searchButton->click();
        ASSERT_TRUE(waitUntil([] { return !gSearchInProgress; }));
    }

    SearchTable& table() { return f.session.searchTable(); }
    SearchPanel& panel() { return table().panel(); }
    static picinfo displayed(qint64 id)
    {
        picinfo record;
        GetPictureRowDataFromDisplayList(GetIndexInDisplayPictureListByPictureID(id), &record);
        return record;
    }
    QString hostPath(qint64 id)
    {
        const sim::indesign::Graphic* graphic = f.sample().document.findGraphic(id);
        return graphic && graphic->link ? graphic->link->path : QString();
    }

    testsupport::ScriptedAlerts alerts;
    HostedInDesignFixture f;
    QString found;
};

TEST_F(SearchEndToEnd, TheMissingPictureIsFoundAndRelinkedThroughTheResults)
{
    ASSERT_EQ(table().searchResults().size(), 1u);
    EXPECT_EQ(table().searchResults()[0].filePath, found);
    EXPECT_EQ(table().searchResults()[0].pictureID, kBoats);
    EXPECT_EQ(panel().searchRemarksTextField->text(), "Found 1 of 1 missing images");
    EXPECT_EQ(displayed(kBoats).status, gPictureStatusProfile.missing);

    f.mainWindow.resize(1400, 900);
    f.mainWindow.show();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    QCoreApplication::processEvents();
    f.mainWindow.grab().save(shots + "/orvella7-search-results.png");

    panel().relinkAllButton->click();
    EXPECT_TRUE(table().searchResults().empty());
    EXPECT_EQ(panel().searchInfoTextField->text(), "1 image was relinked.");
    EXPECT_EQ(hostPath(kBoats), found);
    const picinfo shown = displayed(kBoats);
    EXPECT_EQ(shown.posixPath, found);
    EXPECT_EQ(shown.statusText, "✔ OK");
    EXPECT_EQ(f.mainWindow.pictureCountTextField()->text(), "16 pictures; 0 selected");
}

// InDesign refuses the relink, or answers success and keeps the old link: either way the
// result stays in the list as failed and the count says so.
class RefusedSearchRelink : public SearchEndToEnd,
                            public ::testing::WithParamInterface<LinkFault> { };

TEST_P(RefusedSearchRelink, IsReportedAsFailed)
{
    ASSERT_EQ(table().searchResults().size(), 1u);
    const LinkFault fault = GetParam();
    f.app().setLinkFaultRule([fault](LinkRequest, qint64, const QString&) { return fault; });
    panel().relinkAllButton->click();

    ASSERT_EQ(table().searchResults().size(), 1u);
    EXPECT_EQ(table().searchResults()[0].relinkStatus, RelinkStatus::failed);
    EXPECT_EQ(panel().searchInfoTextField->text(), "0 images were relinked; 1 failed.");
    EXPECT_EQ(displayed(kBoats).status, gPictureStatusProfile.missing);
    EXPECT_NE(hostPath(kBoats), found);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedSearchRelink,
    ::testing::Values(LinkFault::refused, LinkFault::ignored),
    [](const ::testing::TestParamInfo<LinkFault>& info) {
        return info.param == LinkFault::refused ? "refused" : "ignored";
    });

} // namespace
} // namespace e2e
