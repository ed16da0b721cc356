// The update and link pop-downs' actions sent as the script side sends them, over the fake
// trigger handlers: update all modified and embed the selection.

#include "scriptapp/bridge/LinkActions.h"

#include "scriptapp/bridge/MoveActions.h"
#include "scriptapp/bridge/UserActions.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

namespace scriptapp {
namespace {

using LinkActions = MainWindowTest;

// Value 1 of a firing is the picture's first key. The keys come back in firing order, so
// comparisons also check the order of the pictures. A matching firing with fewer than two values
// makes at() throw.
std::vector<SInt32> firstKeysFired(const FakeTriggerHandlers& triggers, const char* button)
{
    std::vector<SInt32> keys;
    for (const scriptside::TriggerFiring& firing : triggers.firings) {
        if (firing.button == QLatin1String(button))
            keys.push_back(firing.values.at(1).second.toInt());
    }
    return keys;
}

TEST_F(LinkActions, UpdateAllModifiedReimportsEachModifiedPictureAndCountsThem)
{
    HandleUserAction(kActionUpdatePopDown, 2, 4);
    // No picture has the modified status yet, so nothing fires, but this run still produces the
    // first of the two alerts checked below.
    EXPECT_TRUE(firstKeysFired(triggers, "Trigger3-ReimportPic").empty());
    picinfo modified = G_FULLPICLIST.record(0);
    // The status is compared through the cell's numeric value, so changing that on a copy and
    // storing the record back is enough to make row 0 count as modified.
    modified.cells[kCellStatus].value = float(kStatusModified);
    SetPictureRowDataInFullList(0, modified);
    HandleUserAction(kActionUpdatePopDown, 2, 4);
    EXPECT_EQ(firstKeysFired(triggers, "Trigger3-ReimportPic"), std::vector<SInt32> { 1 });

    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].message, "No modified pictures were found.");
    EXPECT_EQ(alerts.alerts[1].message, "One modified picture was found.");
    // The plural is checked on the text function directly, since the run above finds just one
    // picture.
    EXPECT_EQ(ModifiedPicturesFoundText(12), "12 modified pictures were found.");
}

TEST_F(LinkActions, EmbedSendsEverySelectedPictureWhateverItsStatus)
{
    selectRows({ 0, 1, 2, 3 });
    HandleUserAction(kActionLinkPopDown, 2, 5);
    EXPECT_EQ(firstKeysFired(triggers, "Trigger4-EmbedPic"), (std::vector<SInt32> { 1, 2, 3, 4 }));
    // Other items of the pop-down embed nothing.
    triggers.firings.clear();
    HandleUserAction(kActionLinkPopDown, 1, 5);
    EXPECT_TRUE(firstKeysFired(triggers, "Trigger4-EmbedPic").empty());
}

TEST(LinkActionTexts, TheFailedNamesStopGrowingPast199Characters)
{
    QString list;
    AppendFailedName(list, QStringLiteral("a.tif"));
    AppendFailedName(list, QStringLiteral("b.tif"));
    EXPECT_EQ(list, "a.tif, b.tif");
    list = QString(199, u'x');
    // At 199 characters the list still accepts a name: 199, 2 for the separator and 100 make 301,
    // which is cut to 255. The next call finds the list past 199 and leaves it alone.
    AppendFailedName(list, QString(100, u'y'));
    EXPECT_EQ(list.size(), 255) << "cut at 255";
    AppendFailedName(list, QStringLiteral("c.tif"));
    EXPECT_EQ(list.size(), 255) << "no growth past 199";
}

TEST(LinkActionTexts, AFailedMoveOrCopySaysWhy)
{
    EXPECT_EQ(CannotMoveOrCopyText(QStringLiteral("a.tif"), fnfErr),
        "Cannot move/copy “a.tif” because an error occurred. -43");
    // The name alone is longer than 255 characters, so the whole message is cut to that length.
    EXPECT_EQ(CannotMoveOrCopyText(QString(300, u'n'), dupFNErr).size(), 255);
}

} // namespace
} // namespace scriptapp
