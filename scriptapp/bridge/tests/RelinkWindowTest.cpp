// Window "Relink" over the fake trigger handlers: what the engine asks InDesign for each kind
// of picture, the window's check boxes for a picture with and without a file, and nothing done
// without a selected picture and a match.

#include "scriptapp/bridge/RelinkWindow.h"

#include "scriptapp/search/FindTable.h"
#include "scriptapp/window/tests/MainWindowFixture.h"
#include "tests/support/FixtureTree.h"

namespace scriptapp {
namespace {

class RelinkWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        findinfo match;
        match.path = tree.add("found/picture 2.tif", "tiff");
        match.displayName = QStringLiteral("picture 2.tif");
        gFindState.matches = { match };
        G_CURDLGSETTINGS.setMatchCount(1);
        G_SELECTEDFINDLISTROW = 0;
    }
    void TearDown() override
    {
        gFindState = {};
        MainWindowTest::TearDown();
    }

    QStringList firedButtons() const
    {
        QStringList buttons;
        for (const scriptside::TriggerFiring& firing : triggers.firings)
            buttons.append(firing.button);
        return buttons;
    }
    osa::Button& relinkBox(const QString& name)
    {
        return static_cast<osa::Button&>(*windows.model().window(kRelinkWindow)->child(name));
    }

    testsupport::FixtureTree tree;
};

TEST_F(RelinkWindow, OnlyALinkedPictureIsReimportedAfterItsRelink)
{
    const struct {
        int row;
        QStringList reimports;
    } cases[] = {
        { 0, { "Trigger3-ReimportPic" } }, // OK
        { 1, {} }, // missing
        { 2, {} }, // embedded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        selectRows({ c.row });
        triggers.firings.clear();
        HandleRelinkPicture();
        const QStringList fired = firedButtons();
        ASSERT_FALSE(fired.isEmpty());
        EXPECT_EQ(fired.front(), "Trigger1-Relink");
        EXPECT_EQ(fired.filter(QStringLiteral("Reimport")), c.reimports);
    }
}

TEST_F(RelinkWindow, ARelinkTheReadRowDoesNotShowIsSaid)
{
    // The fake InDesign relinks nothing: the row read again still names the old file.
    selectRows({ 0 });
    HandleRelinkPicture();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "InDesign did not relink the picture.");
    EXPECT_EQ(alerts.alerts[0].informativeText, "picture 1.tif");
}

TEST_F(RelinkWindow, TheAllOccurrencesOptionFollowsOnlyAPictureThatLinksAFile)
{
    g_replaceall = true;
    selectRows({ 3 }); // no disk file
    HandleRelinkLoadControls();
    EXPECT_FALSE(relinkBox(kRelinkReplaceAll).isEnabled());
    SetRelinkGlobals(0, 0);
    EXPECT_TRUE(g_replaceall);
    EXPECT_FALSE(g_retainattributes);

    selectRows({ 0 });
    HandleRelinkLoadControls();
    EXPECT_EQ(relinkBox(kRelinkReplaceAll).state(), 1);
    SetRelinkGlobals(1, 0);
    EXPECT_FALSE(g_replaceall);
    EXPECT_TRUE(g_retainattributes);
}

TEST_F(RelinkWindow, NothingHappensWithoutAPictureOrAMatch)
{
    const auto nameShown = [&] {
        return static_cast<osa::TextField&>(
            *windows.model().window(kRelinkWindow)->child(kRelinkOldName))
            .contents();
    };
    HandleRelinkLoadControls(); // no picture selected
    HandleRelinkPicture();
    selectRows({ 0 });
    G_SELECTEDFINDLISTROW = -1;
    HandleRelinkLoadControls();
    HandleRelinkPicture();
    g_replaceall = true;
    SetRelinkGlobals(0, 0);
    EXPECT_TRUE(g_replaceall);
    EXPECT_TRUE(nameShown().isEmpty());
    EXPECT_TRUE(firedButtons().filter(QStringLiteral("Relink")).isEmpty());
}

} // namespace
} // namespace scriptapp
