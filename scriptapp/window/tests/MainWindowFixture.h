#pragma once

// Window "Main" of the script side's descriptions with four pictures loaded, sorted by name:
// OK, missing, embedded on a master page, no disk file (ids 1 to 4, "picture 1.tif" to
// "picture 4.tif"), none selected; trigger firings and the engine's beeps noted.

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/MainWindowEvents.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace scriptapp {

using scriptside::FakeTriggerHandlers;
using scriptside::ScriptSideTestWindows;

class MainWindowTest : public ::testing::Test {
protected:
    // Four pictures: OK, missing, embedded on a master page, no disk file; ids 1 to 4.
    void SetUp() override
    {
        ResetScriptEngineState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        G_USERPREFS.settings.setFlags(
            kExtendedSelectionBit | kShowMasterPagesBit | kShowDuplicatesBit);
        G_USERPREFS.settings.setSortOrder(kSortAscending);
        G_USERPREFS.settings.setSortColumn(1);
        HandleLoadControls();
        G_FULLPICCOUNT = 4;
        ASSERT_EQ(InitializePictureListsInMemory(4), noErr);
        const SInt32 statuses[] = { kStatusOK, kStatusMissing, kStatusEmbedded, kStatusNoDiskFile };
        for (SInt32 row = 0; row < 4; ++row)
            SetPictureRowDataInFullList(row, record(row + 1, statuses[row]));
        HandleActivate();
        windows.pictureList().select({}, false);
        HandleListSelectionChanged({});
    }
    void TearDown() override
    {
        ResetScriptEngineState();
        QLocale::setDefault(QLocale::system());
    }

    static picinfo record(SInt32 id, SInt32 status)
    {
        picinfo r;
        std::memset(&r, 0, sizeof r);
        r.firstKeyID = id;
        r.masterPage = status == kStatusEmbedded;
        SetPascalBytes(r.cells[kCellName].text, "picture " + std::to_string(id) + ".tif");
        r.cells[kCellStatus].value = float(status);
        r.cells[kCellLinksAFile].value = status <= kStatusModified ? 1 : 0;
        std::snprintf(r.posixPath, sizeof r.posixPath, "/nowhere/picture %d.tif", int(id));
        if (status <= kStatusModified)
            SetPascalBytes(r.hfsPath, "Disk:Folder:picture " + std::to_string(id) + ".tif");
        else
            r.cells[kCellPath].state = kAttributeNotApplicable;
        return r;
    }

    // Selects the display rows (from 0) in the table, as the user does: the table's rows,
    // then its report.
    void selectRows(const std::vector<int>& rows)
    {
        windows.pictureList().select(rows, false);
        QStringList numbers;
        for (const int row : rows)
            numbers.append(QString::number(row + 1));
        HandleListSelectionChanged(numbers.join(u','));
    }

    QString countText()
    {
        return windows.in<osa::TextField>({ "imainwap_picturecountandselectedstatic" }).contents();
    }
    osa::PopUpButton& popUp(const QStringList& path) { return windows.in<osa::PopUpButton>(path); }

    ScriptSideTestWindows windows;
    FakeTriggerHandlers triggers { windows.main() };
    testing::RecordedAlerts alerts;
};

} // namespace scriptapp
