#pragma once

// The search panel's controller on a window of its own, with the picture lists a test fills,
// volumes made of fixture folders, the alerts answered by the test and the actions table
// installed (the link tool's relinks are the test's to register).

#include "browser/core/BrowserActions.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/search/PathControl.h"
#include "browser/tools/search/SearchPanel.h"
#include "browser/tools/search/SearchTable.h"
#include "browser/views/MainWindow.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ScriptedAlerts.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace searchtest {

// A missing picture of the full list whose file was at path.
inline picinfo missingPicture(qint64 pictureID, const QString& path)
{
    picinfo record = testsupport::makeRecord(pictureID, 1, false, path);
    record.name = path.section('/', -1);
    return record;
}

class SearchTableTest : public testsupport::PictureListTest {
protected:
    void SetUp() override
    {
        PictureListTest::SetUp();
        Globals::setPreferenceValue(QStringLiteral("searchOn"), true);
        new QVBoxLayout(&page);
        table = std::make_unique<SearchTable>(page, window, actions);
        table->registerActions(actions);
        installed = std::make_unique<InstalledActionsScope>(actions);
    }
    void TearDown() override
    {
        installed.reset();
        table.reset();
        filemanager::resetVolumeTable();
        PictureListTest::TearDown();
    }

    // Volumes named after their folders in the tree.
    void mountVolumes(const QStringList& folders)
    {
        std::vector<filemanager::Volume> volumes;
        for (const QString& folder : folders)
            volumes.push_back({ disks.addFolder(folder), folder });
        filemanager::setVolumeTable(filemanager::VolumeTable(std::move(volumes)));
    }

    SearchPanel& panel() { return table->panel(); }
    QString remarks() { return panel().searchRemarksTextField->text(); }
    QString info() { return panel().searchInfoTextField->text(); }

    // Clicks Search and waits for the search to end.
    void search()
    {
        panel().searchButton->click();
        ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
    }

    testsupport::FixtureTree disks;
    testsupport::ScriptedAlerts alerts;
    MainWindow window;
    QWidget page;
    BrowserActions actions;
    std::unique_ptr<SearchTable> table;
    std::unique_ptr<InstalledActionsScope> installed;
};

} // namespace searchtest
