/*
 * Checks that marked rows are read again through the script side and that a row takes only an
 * answer about its own picture. The engine fires a trigger for each marked row, and the fake
 * handler answers during that firing by writing the staging record through the value channel. The
 * outcome is then compared in both the full list and the display list.
 */
#include "scriptapp/bridge/PictureReload.h"

#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace scriptapp {
namespace {

using testing::EngineTest;

// Writes only to the staging record; no list changes until the engine takes the record over. The
// second key is the first plus 1000, so picture 2 can be recognised by 1002 in the fired values.
void reportNoDiskGraphic(SInt32 id, const QString& name)
{
    ASKAOrvella::SetIntValueToCGlobal(119, id);
    ASKAOrvella::SetIntValueToCGlobal(120, id + 1000);
    ASKAOrvella::SetStringValueToCGlobal(112, name); // the page text
    ASKAOrvella::SetIntValueToCGlobal(110, kStatusNoDiskFile);
}

std::string pageText(SInt32 fullRow)
{
    picinfo record;
    GetPictureRowDataFromFullList(fullRow, record);
    return std::string(PascalBytes(record.cells[kCellPage].text));
}

// The script side answers the first re-read with the graphic asked for, the second with
// another one, the third with nothing: only the first row changes, the others keep their
// record and show that it could not be read again.
TEST_F(EngineTest, RereadRowsKeepTheirRecordUnlessTheirGraphicAnswers)
{
    scriptside::ScriptSideTestWindows windows;
    scriptside::FakeTriggerHandlers handlers(windows.main());
    G_FULLPICCOUNT = 4;
    ASSERT_EQ(InitializePictureListsInMemory(4), noErr);
    for (SInt32 row = 0; row < 4; ++row) {
        reportNoDiskGraphic(row + 1, QStringLiteral("page %1").arg(row + 1));
        // Moves the staged report into the given row, so each report must come just before its own
        // call.
        GetAndFillOneFullListEntry(row);
    }
    G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit | kShowMasterPagesBit | kShowDuplicatesBit);
    BuildDisplayPictureList();
    // Row 2 stays unmarked as the control: it must cause no firing and keep its size state.
    for (const SInt32 row : { 0, 1, 3 })
        SetRefreshRowFlagInFullList(row);
    handlers.work = [](const scriptside::TriggerFiring& firing) {
        // The row number is the last value of a firing. Row 3 matches neither branch, so its
        // request goes unanswered.
        const SInt32 row = firing.values.back().second.toInt();
        if (row == 0)
            reportNoDiskGraphic(1, QStringLiteral("page 1, again"));
        else if (row == 1)
            reportNoDiskGraphic(77, QStringLiteral("another graphic"));
    };

    RefreshMarkedRowsDataInFullList();

    ASSERT_EQ(handlers.firings.size(), 3u);
    const std::vector<std::pair<SInt32, QVariant>> named
        = { { 500, false }, { 501, 2 }, { 502, 1002 }, { 504, 1 } };
    // The second firing is for row 1: not a master page, keys 2 and 1002, and the row itself under
    // 504.
    EXPECT_EQ(handlers.firings[1].values, named);
    EXPECT_EQ(pageText(0), "page 1, again");
    EXPECT_EQ(pageText(1), "page 2");
    EXPECT_EQ(pageText(3), "page 4");
    // Only the rows without a matching answer, 1 and 3, get the error state. Row 0 was read again,
    // but it has no disk file and so no size.
    for (const auto& [row, sizeState] : { std::pair { 0, kAttributeNotApplicable },
             { 1, kAttributeError }, { 2, kAttributeNotApplicable }, { 3, kAttributeError } }) {
        picinfo record;
        GetPictureRowDataFromFullList(row, record);
        // Row 1 was answered with id 77 and must still hold id 2. The mark is cleared on failed
        // rows too, so they are not requested again by the next refresh.
        EXPECT_EQ(record.firstKeyID, row + 1) << row;
        EXPECT_EQ(record.refreshMark, 0) << row;
        EXPECT_EQ(record.cells[kCellSize].state, sizeState) << row;
        picinfo shown;
        GetPictureRowDataFromDisplayList(row, shown);
        // Compares the whole records byte for byte, so a change made in only one of the two lists
        // shows up whichever field it is in.
        EXPECT_EQ(std::memcmp(&shown, &record, sizeof shown), 0) << "the display row too " << row;
    }
    EXPECT_TRUE(g_selectionchanged);
    EXPECT_EQ(G_PICINFO_FROMINDESIGN.firstKeyID, 0) << "the staging record is left empty";
}

} // namespace
} // namespace scriptapp
