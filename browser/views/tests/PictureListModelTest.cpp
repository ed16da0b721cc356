#include "browser/views/PictureListModel.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"

#include <gtest/gtest.h>

namespace {

// The information panel's units pop-up stores "dimensionsUnits" and the list is drawn again
// without a reload: its Dimensions cells show the new unit at once.
TEST(PictureListModel, DimensionsCellsFollowTheUnitAtTheNextDraw)
{
    ResetBrowserState();
    ASSERT_EQ(InitializePictureListsInMemory(1), noErr);
    picinfo& record = G_DISPLAYPICLIST[0];
    record.pixelSizeKnown = true;
    record.pixelWidth = 612;
    record.pixelHeight = 792;
    G_FULLPICCOUNT = G_DISPLAYPICCOUNT = 1;
    Globals::setPreferenceValue(OptionsColumnKey(0), qint64(columnOption::Dimensions));
    Globals::setPreferenceValue(QStringLiteral("dimensionsUnits"), qint64(3));

    PictureListModel model;
    model.reload();
    ASSERT_EQ(model.columnOption(0), columnOption::Dimensions);
    EXPECT_TRUE(model.cell(0, 0).text.endsWith(" in")) << model.cell(0, 0).text.toStdString();

    Globals::setPreferenceValue(QStringLiteral("dimensionsUnits"), qint64(7));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DisplayRole).toString().endsWith("p"))
        << model.cell(0, 0).text.toStdString();
    ResetBrowserState();
}

} // namespace
