#pragma once

// The script side beside the simulated InDesign hosted in the test's process, with the
// prepared example's "Sample Layout.indd" loaded into window "Main"; the engine's alerts and
// panels noted (and answered as the test says), the file manager's calls faked.

#include "indesign/testsupport/InDesignRegistration.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/filemanager/FileManagerState.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace scriptapp::scriptside {

// The bus's daemon is started before anything starts a thread, and is the session bus.
struct PrivateBusFirst {
    PrivateBusFirst() { qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8()); }
    testsupport::PrivateSessionBus bus;
};

class HostedExample : protected PrivateBusFirst, public e2e::UtcEnglishTest {
protected:
    void SetUp() override
    {
        ResetScriptEngineState();
        filemanager::setVolumeTable(filemanager::VolumeTable(volumes()));
        registration = e2e::registerAsInDesign(tree);
        const auto documents = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        ASSERT_TRUE(documents && !documents.value().isEmpty());
        beforeOpening();
        ASSERT_TRUE(host.application().open(documents.value().value(documentToOpen())));
        side.applicationLaunched();
        G_USERPREFS.settings.setSortColumn(1); // by name
        G_USERPREFS.settings.setSortOrder(kSortAscending);
        side.mainWindowLoaded();
        std::optional<LoadResult> result;
        ASSERT_TRUE(side.loadFrontDocument([&](LoadResult r) { result = r; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        ASSERT_EQ(result, LoadResult::loaded);
    }
    void TearDown() override
    {
        side.mainWindowClosed();
        filemanager::resetVolumeTable();
        ResetScriptEngineState();
    }

    // The volumes while the test runs: the root and the fixture's folder.
    virtual std::vector<filemanager::Volume> volumes()
    {
        return { { QStringLiteral("/"), QStringLiteral("Macintosh HD") },
            { tree.path(), QStringLiteral("Orvella Disk") } };
    }
    // Which of the example's documents InDesign opens: 0 "Sample Layout.indd", 1 "Second
    // Layout.indd" (which gives relinked graphics new ids).
    virtual int documentToOpen() { return 0; }
    // Runs once the example is prepared in "work", before InDesign opens it.
    virtual void beforeOpening() { }

    template <typename T> T& control(const char* name)
    {
        return windows.in<T>({ QString::fromLatin1(name) });
    }
    // The display rows whose name cell reads the name.
    std::vector<int> rowsNamed(const QString& name)
    {
        std::vector<int> rows;
        osa::TableView& pictures = windows.pictureList();
        for (int row = 0; row < pictures.rowCount(); ++row) {
            if (pictures.row(row).cells.value(1) == name)
                rows.push_back(row);
        }
        return rows;
    }
    void select(const std::vector<int>& rows) { windows.pictureList().select(rows, false); }
    picinfo firstSelected()
    {
        SInt32 row = -1;
        GetListFirstSelectionExtended(row);
        return row < 0 ? picinfo {} : G_DISPLAYPICLIST.record(row);
    }

    testsupport::FakeFileManagerService fileManager { bus.address(),
        testsupport::FakeFileManagerService::Answer::Success };
    testsupport::FixtureTree tree;
    sim::indesign::HostedInDesign host;
    std::unique_ptr<workspace::Registration> registration;
    ScriptSideTestWindows windows;
    ScriptSide side { windows.model(), std::make_shared<ae::InProcessTarget>(host.handlers()) };
    testing::RecordedAlerts alerts;
};

} // namespace scriptapp::scriptside
