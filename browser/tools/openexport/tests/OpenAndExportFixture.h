/*
 * Builds, for each test, a main window, its list controller and the open-and-export tool around
 * one shared action table, so an action called through the table reaches the tool as it would from
 * the main list. Records go in through load() and application lists through storeList(), and a
 * test then calls the tool's loadOpenAndExportControls() to have the panel take them up. Alerts,
 * panels and files opened by the system are recorded in members instead of reaching the desktop.
 * The picture lists and preferences are program-wide state, so they are reset before the members
 * are built and again at teardown.
 */
#pragma once

// The tool on a main window with its list controller, joined by one table of actions as the
// session joins them; preferences at their defaults; alerts and panels answered by the test.

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/PictureLists.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/views/MainWindow.h"
#include "browser/window/TableController.h"
#include "platform/appkit/AlertService.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so a
// mismatch reads like {/A.app, selected} instead of raw bytes.
inline void PrintTo(const OpenWithEntry& entry, std::ostream* os)
{
    *os << '{' << entry.path.toStdString() << (entry.isSelected ? ", selected}" : "}");
}

namespace openwithtest {

// Requests are kept in the order they arrive, and panel answers are used up from the front, one
// for each panel run.
class RecordingAlerts final : public appkit::AlertService {
public:
    int beeps = 0;
    QStringList alerts; // "message | informative text"
    std::vector<appkit::PanelRequest> panels;
    std::deque<QStringList> panelAnswers; // an empty answer cancels

    void beep() override { ++beeps; }
    int runAlert(const appkit::AlertRequest& request) override
    {
        alerts.append(request.message + QStringLiteral(" | ") + request.informativeText);
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        // Recorded before the answer is looked up, so a panel the test did not expect still shows
        // in the list.
        panels.push_back(request);
        // An empty queue gives the same empty list as a queued cancel, and it keeps front() from
        // being called on an empty deque.
        if (panelAnswers.empty())
            return {};
        QStringList answer = panelAnswers.front();
        panelAnswers.pop_front();
        return answer;
    }
};

struct CleanStart {
    CleanStart()
    {
        // The order matters: the reset comes first, then the full set of defaults, then the single
        // values that differ, which the defaults would otherwise overwrite.
        ResetBrowserState();
        Globals::setPreferencesValue(PreferenceSchema::application().defaults());
        // The list is seeded only where a test asks for it.
        Globals::setPreferenceValue(QStringLiteral("openWithIsDefaultPreferences"), false);
        Globals::setPreferenceValue(QStringLiteral("openWithOn"), true);
    }
};

class OpenAndExportTest : public ::testing::Test {
protected:
    OpenAndExportTest()
        : OpenAndExportTest(nullptr)
    {
    }
    // The tool in that open-with form; the application's when none.
    explicit OpenAndExportTest(const OpenWithProfile* openWith)
        : profile(profileWith(openWith))
    {
        // The members are already built when this body runs, so the recording service answers from
        // here on and not during their construction.
        appkit::setAlertService(&alerts);
        table.registerActions(actions);
        tool.registerActions(actions);
        // Assigned after both registrations, so this version is the one left in the table. The
        // path is recorded even when the opening is refused.
        actions.system.openFile = [this](const QString& path, QString* reason) {
            openedFiles.append(path);
            if (openRefusal.isEmpty())
                return true;
            *reason = openRefusal;
            return false;
        };
        // Real sizes and visible widgets give the table a layout; the context menu test turns row
        // rectangles into click points and needs free space below the rows.
        window.resize(1100, 700);
        window.show();
        panel().resize(298, 700);
        panel().show();
    }
    ~OpenAndExportTest() override
    {
        // The service is held by pointer, so it is taken out here, before the alerts member is
        // destroyed.
        appkit::setAlertService(nullptr);
        ResetBrowserState();
    }

    // The records in the full and display lists, shown in the list.
    void load(const std::vector<picinfo>& records)
    {
        // A failed ASSERT leaves only this function; the calling test goes on with whatever the
        // lists then hold.
        ASSERT_EQ(InitializePictureListsInMemory(qint64(records.size())), noErr);
        for (std::size_t i = 0; i < records.size(); ++i)
            G_FULLPICLIST[i] = records[i];
        G_FULLPICCOUNT = qint64(records.size());
        table.buildDisplayPictureList();
        // The flags are copied by index after the display list is built, which counts on that list
        // keeping the order of the full list. The table is reloaded last so that it shows them.
        for (std::size_t i = 0; i < records.size(); ++i)
            G_DISPLAYPICLIST[i].selected = records[i].selected;
        table.reloadPictureTable();
    }

    // A picture file of the tree, as the scan records it.
    picinfo picture(qint64 id, qint64 status, bool selected, const QString& defaultApp = {})
    {
        const QString name = QStringLiteral("picture-%1.jpg").arg(id);
        // With the missing status the path under gone/ is only named and no file is added; any
        // other status gets a real file under pictures/.
        picinfo record = testsupport::makeRecord(id, status, selected,
            status == kApplicationStatusProfile.missing ? tree.path("gone/" + name)
                                                        : tree.add("pictures/" + name, "jpeg"));
        record.name = name;
        record.statusText = PictureStatusText(status, kApplicationStatusProfile);
        // An empty defaultApp marks the application as unknown. Otherwise the name is "Recorder"
        // whatever the path is.
        record.details.edit().defaultAppKnown = !defaultApp.isEmpty();
        record.details.edit().defaultAppPath = defaultApp;
        record.details.edit().defaultAppName
            = defaultApp.isEmpty() ? QString() : QStringLiteral("Recorder");
        return record;
    }

    // Writes the list and its count together, because the tool keeps both and the tests check
    // both.
    static void storeList(const OpenWithAppList& list)
    {
        Globals::setOpenWithAppListValue(StoredOpenWithAppList(list));
        Globals::setPreferenceValue(QStringLiteral("postAppCount"), qint64(list.size()));
    }
    static OpenWithAppList storedList()
    {
        return OpenWithAppListFromStored(Globals::getOpenWithAppListValue());
    }
    static qint64 preference(const char* key)
    {
        return Globals::preferenceValue(QString::fromLatin1(key)).toLongLong();
    }

    OpenAndExportPanel& panel() { return tool.panel(); }
    QTableView* applicationTable() { return panel().openWithTableView(); }
    // The selected rows of the application list, in ascending order.
    std::vector<int> selectedTableRows()
    {
        std::vector<int> rows;
        for (const QModelIndex& index : applicationTable()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }

    // Static because the constructor calls it while the members are still being initialized. Only
    // the pointer is stored, so the form must outlive the fixture.
    static BrowserProfile profileWith(const OpenWithProfile* openWith)
    {
        BrowserProfile made;
        made.openWithProfile = openWith;
        return made;
    }

    // Declared first so that the state is reset before the window, controller and tool are built.
    // The members below depend on those above them and are destroyed in reverse order, the tool
    // first.
    CleanStart cleanStart;
    RecordingAlerts alerts;
    testsupport::FixtureTree tree;
    BrowserActions actions;
    const InstalledActionsScope installed { actions };
    BrowserProfile profile;
    MainWindow window;
    TableController table { window, actions };
    OpenAndExport tool { window, actions, profile };
    QStringList openedFiles; // by the system's default application
    QString openRefusal; // why no application opens them; empty: they open
};

} // namespace openwithtest
