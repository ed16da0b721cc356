/*
 * Operates the options controller through its real widgets, while the browser actions are replaced
 * by lambdas that append to a shared log. A typical test stores the preferences it needs, makes
 * the controller, loads the controls and works one of them, then compares the stored preference,
 * the widget and the logged actions, including their order. The preferences are global state, so
 * they are reset before each test. Preferences stored after the controls were loaded do not reach
 * the widgets by themselves, which some tests rely on.
 */
#include "browser/options/OptionsAndPreferences.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/ColumnOptions.h"
#include "browser/options/AboutPanel.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Reads the stored value past the controller, so that an expectation cannot be met by the state of
// a widget alone.
QVariant preference(const QString& key)
{
    return Globals::preferenceValue(key);
}

// Keys typed at the end of the field, as the user would.
void type(QLineEdit* field, const QString& text)
{
    // The focus and the cursor are set first, because a line edit inserts at its cursor;
    // end(false) moves there without selecting anything.
    field->setFocus();
    field->end(false);
    for (QChar character : text) {
        // The key code can be 0 because the line edit inserts the event's text. One event for each
        // character makes the field accept or refuse them one by one, which setText would bypass.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

// Setting the index in code does not emit activated, so it is emitted by hand. The index is set
// first, so that a handler reading the pop-up finds the new item.
void choose(QComboBox* popUp, int item)
{
    popUp->setCurrentIndex(item);
    emit popUp->activated(item);
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is emptied before the globals are loaded from it, so values left by an earlier
        // test cannot show up in the next.
        Globals::setPreferencesValue({});
        Globals().loadPreferencesGlobals();
        profile.userGuideResource = QStringLiteral("UserGuide");
        logEveryAction();
    }

    // Every action the sheet sets off, logged by name. The refresh of the panel and buttons
    // shows as its last step, the count text.
    void logEveryAction()
    {
        // Makes an action that logs a fixed name. Only the pointer to the name is captured, so it
        // has to be a string literal or something else that outlives the action.
        auto logged = [this](const char* name) { return [this, name] { log << name; }; };
        actions.list.setListViewColumnWidths = logged("widths");
        actions.list.setListColumnTitle = [this](qint64 column, qint64 option) {
            log << QStringLiteral("title %1 %2").arg(column).arg(option);
        };
        actions.list.redisplayList = logged("redisplay");
        actions.sorting.handleClickOnColumnHeader
            = [this](qint64 id) { log << QStringLiteral("sort %1").arg(id); };
        actions.list.reloadPictureTable = logged("reload");
        actions.list.deselectAllListRows = logged("deselect");
        actions.sorting.forceResortOfPictureList = logged("resort");
        actions.list.setPictureCountAndSelectedTextField = logged("refresh");
        actions.thumbnails.createThumbnailsIfNeeded = logged("thumbnails");
        actions.window.displaySelectedImages = logged("displaySelected");
        actions.window.resetAndLoadAgain = logged("resetAndLoadAgain");
        actions.system.showAboutPanel = logged("about");
        // The path is looked up when the action is called, so a test can set userGuidePath after
        // making the controller. Any other resource gets an empty string, as does the guide until
        // the path is set.
        actions.system.pathForResource = [this](const QString& name, const QString& type) {
            return name == "UserGuide" && type == "pdf" ? userGuidePath : QString();
        };
        // Reports success and leaves the second argument alone.
        actions.system.openFile = [this](const QString& path, QString*) {
            log << "open " + path;
            return true;
        };
    }

    BrowserActions actions;
    // Declared after actions, so it is made from a complete object and destroyed before that
    // object is.
    const InstalledActionsScope installed { actions };
    BrowserProfile profile;
    QWidget mainWindow;
    QStringList log;
    QString userGuidePath;
};

TEST_F(OptionsTest, OpeningTheSheetLoadsEveryControlFromThePreferences)
{
    // An emptied column has option None and width 0 together. Column 4 is therefore the one whose
    // width field is expected to be disabled below.
    Globals::setPreferenceValue(OptionsColumnKey(4), qint64(columnOption::None));
    Globals::setPreferenceValue(WidthColumnKey(4), qint64(0));
    Globals::setPreferenceValue("showDuplicateEntries", false);
    Globals::setPreferenceValue("thumbsForListView", true);
    Globals::setPreferenceValue(kDoubleClickActionKey, qint64(4));
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.openPreferencesButtonAction();
    const OptionsSheet& sheet = options.preferencesWindow();
    ASSERT_TRUE(sheet.isVisible());

    // The expected values are read from the preferences rather than written out here, so the loop
    // holds for whatever the untouched columns have by default.
    const ListColumnOptions columns = CurrentColumnOptions();
    const ListColumnWidths widths = CurrentColumnWidths();
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(sheet.columnPopUp(column)->currentIndex(), columns[std::size_t(column)]);
        EXPECT_EQ(sheet.columnWidthTextField(column)->text(),
            QString::number(widths[std::size_t(column)]));
        EXPECT_EQ(sheet.columnWidthTextField(column)->isEnabled(), column != 4);
    }
    // The item index serves as the option number, so item 12 has to carry the title of option 12.
    // The comparison of indexes above would not notice items listed in another order.
    EXPECT_EQ(sheet.columnPopUp(2)->currentText(), ColumnTitleForOption(12));
    EXPECT_FALSE(sheet.switchButton(OptionsSwitch::ShowDuplicateEntries)->isChecked());
    EXPECT_TRUE(sheet.switchButton(OptionsSwitch::ShowMasterPagePictures)->isChecked());
    EXPECT_TRUE(sheet.switchButton(OptionsSwitch::ThumbsForListView)->isChecked());
    EXPECT_EQ(sheet.doubleClickPopUp()->currentIndex(), 4);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString(); // loading acts on nothing

    sheet.closeButton()->click();
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(OptionsTest, ColumnPopUpSetsWidthAndFieldAsTheOptionRequires)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    const OptionsSheet& sheet = options.preferencesWindow();
    QComboBox* popUp = sheet.columnPopUp(2); // Name, 150 wide, not the sort column
    QLineEdit* field = sheet.columnWidthTextField(2);

    struct Step {
        int item;
        qint64 width;
        bool enabled;
    };
    // The steps run in order on one column, each starting from what the last one left: 150 goes to
    // 0, then to the new-column width, which the two attributes after it keep. The second step
    // changes the width although the option is the same, so choosing the current item again is not
    // a no-op.
    const Step steps[] {
        { columnOption::None, 0, false }, // emptied
        { columnOption::None, kNewColumnWidth, true }, // an empty column chosen empty again
        { columnOption::Format, kNewColumnWidth, true }, // given an attribute again
        { columnOption::Path, kNewColumnWidth, true }, // another attribute keeps the width
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        log.clear();
        choose(popUp, step.item);
        EXPECT_EQ(preference(OptionsColumnKey(2)).toLongLong(), step.item);
        EXPECT_EQ(preference(WidthColumnKey(2)).toLongLong(), step.width);
        EXPECT_EQ(field->isEnabled(), step.enabled);
        EXPECT_EQ(field->text(), QString::number(step.width));
        // The width is applied before the title is set. No sort follows, as this is not the sorted
        // column.
        EXPECT_EQ(log, (QStringList { "widths", QStringLiteral("title 2 %1").arg(step.item) }));
    }
}

TEST_F(OptionsTest, ChangingTheSortedColumnSortsByItsNewOption)
{
    // Makes column 5, the one changed below, the sorted column; without this no sort would be
    // logged.
    Globals::setPreferenceValue("sortColumn", qint64(5));
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    choose(options.preferencesWindow().columnPopUp(5), columnOption::Size);
    // Size is option 20. The sort comes last, when the column already has its new width and title.
    EXPECT_EQ(log, (QStringList { "widths", "title 5 20", "sort 606" }));
    EXPECT_EQ(GetColumnAttributeIndex(5), columnAttribute::Size);

    // From the context menu: chosen as if by the user, then the list redrawn.
    log.clear();
    options.simulateColumnPopUpAction(7, columnOption::Status);
    EXPECT_EQ(options.preferencesWindow().columnPopUp(7)->currentIndex(), columnOption::Status);
    EXPECT_EQ(preference(OptionsColumnKey(7)).toLongLong(), columnOption::Status);
    // Column 7 is not the sorted one, so there is no sort entry. The first two entries are the
    // same as for a choice made in the sheet; the redisplay is added by the context menu's path.
    EXPECT_EQ(log, (QStringList { "widths", "title 7 21", "redisplay" }));
}

TEST_F(OptionsTest, WidthFieldStoresWholePointsUpTo9999)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    QLineEdit* field = options.preferencesWindow().columnWidthTextField(0);
    field->clear();
    type(field, "10000"); // the fifth digit is refused
    EXPECT_EQ(field->text(), "1000");
    EXPECT_EQ(preference(WidthColumnKey(0)).toLongLong(), 1000);
    // The field passes through 1, 10, 100 and 1000, each applied at once. Clearing it beforehand
    // and the refused fifth digit add nothing to the count.
    EXPECT_EQ(log.count("widths"), 4); // applied at every accepted key

    // An emptied field keeps the last width rather than storing 0.
    field->selectAll();
    // Backspace is recognised by its key code, unlike the typed characters. With everything
    // selected, one press empties the field.
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &erase);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(preference(WidthColumnKey(0)).toLongLong(), 1000);
    type(field, "x");
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(OptionsTest, ThumbnailColumnsFollowTheListRowSize)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    // Registers on the same actions object that the fixture installed, which is how the free
    // function called below finds this controller.
    options.registerActions(actions); // the slider reaches it by the plain function
    options.optionsPanelLoadControls();
    const OptionsSheet& sheet = options.preferencesWindow();
    choose(sheet.columnPopUp(9), columnOption::Thumbnail); // a second Thumbnail column
    const ListColumnWidths before = CurrentColumnWidths();
    // The loop below expects column 1 to change as well, which holds only while Thumbnail is its
    // default option.
    ASSERT_EQ(CurrentColumnOptions()[1], columnOption::Thumbnail);

    Globals::setPreferenceValue("listViewRowSize", qint64(50));
    // Choosing the second Thumbnail column has already logged its own actions, which must not
    // count below.
    log.clear();
    AdjustThumbnailColumnsForNewRowHeight();
    const ListColumnWidths after = CurrentColumnWidths();
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        SCOPED_TRACE(column);
        // A row size of 50 gives a width of 54 in both Thumbnail columns; the others keep the
        // width they had.
        const qint64 expected = (column == 1 || column == 9) ? 54 : before[std::size_t(column)];
        EXPECT_EQ(after[std::size_t(column)], expected);
        EXPECT_EQ(sheet.columnWidthTextField(column)->text(), QString::number(expected));
    }
    // A single entry for two changed columns: the widths are applied once for the whole list, not
    // once for each column.
    EXPECT_EQ(log, QStringList { "widths" });
}

TEST_F(OptionsTest, EachSwitchStoresItsPreferenceAndActs)
{
    struct Case {
        OptionsSwitch control;
        QString key;
        QStringList actionsWhenOn;
        QStringList actionsWhenOff;
    };
    // The three switches that filter the pictures share this sequence, and its order is part of
    // what is checked.
    const QStringList rebuild { "deselect", "resort", "reload", "refresh", "thumbnails" };
    const Case cases[] {
        { OptionsSwitch::ShowMasterPagePictures, "showMasterPagePictures", rebuild, rebuild },
        { OptionsSwitch::ShowDuplicateEntries, "showDuplicateEntries", rebuild, rebuild },
        { OptionsSwitch::ShowPasteboardPictures, "showPasteboardPictures", rebuild, rebuild },
        { OptionsSwitch::ThumbsForListView, "thumbsForListView", { "reload" }, { "reload" } },
        { OptionsSwitch::ThumbsForGridView, "thumbsForGridView", { "reload" }, { "reload" } },
        { OptionsSwitch::ReadAdditionalTIFFInfo, "readAdditionalTIFFInfo", { "resetAndLoadAgain" },
            { "resetAndLoadAgain" } },
        { OptionsSwitch::ReadAdditionalEPSInfo, "readAdditionalEPSInfo", { "resetAndLoadAgain" },
            { "resetAndLoadAgain" } },
        { OptionsSwitch::DisplayPictureSelections, "displayPictureSelections",
            { "displaySelected" }, {} },
    };
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        QCheckBox* button = options.preferencesWindow().switchButton(c.control);
        // Two clicks take the switch through both directions whatever its default is, and leave
        // the preference as it was found.
        for (int click = 0; click < 2; ++click) {
            const bool before = preference(c.key).toBool();
            log.clear();
            button->click();
            EXPECT_EQ(preference(c.key).toBool(), !before);
            EXPECT_EQ(button->isChecked(), !before);
            // If the value was true before, this click turned the switch off. Turning off
            // displayPictureSelections logs nothing, while the other switches act in both
            // directions.
            EXPECT_EQ(log, before ? c.actionsWhenOff : c.actionsWhenOn);
        }
    }
}

TEST_F(OptionsTest, InvertingSwitchesFollowTheStoreWhenTheButtonDisagrees)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    // The context menu turned the filter off behind the sheet's back.
    Globals::setPreferenceValue("showPasteboardPictures", false);
    // The controls were loaded before the preference changed, so the button still shows the old
    // state, as the assertion below confirms.
    QCheckBox* button
        = options.preferencesWindow().switchButton(OptionsSwitch::ShowPasteboardPictures);
    ASSERT_TRUE(button->isChecked());
    button->click(); // unchecks the button, but the stored value is what flips
    // The stored false becomes true, and the button is then checked again to match. Storing the
    // button's own state would have left false in both.
    EXPECT_TRUE(preference("showPasteboardPictures").toBool());
    EXPECT_TRUE(button->isChecked());
}

TEST_F(OptionsTest, DoubleClickPopUpStoresItsItem)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.optionsPanelLoadControls();
    // The item index itself is what gets stored, with no mapping in between.
    choose(options.preferencesWindow().doubleClickPopUp(), 5);
    EXPECT_EQ(preference(kDoubleClickActionKey).toLongLong(), 5);
}

TEST_F(OptionsTest, ResetWindowSizeKeepsTheTopLeftCorner)
{
    mainWindow.setGeometry(40, 60, 700, 500);
    // The window is shown and its events handled before the corner is read, so that its placement
    // has settled.
    mainWindow.show();
    QApplication::processEvents();
    const QPoint corner = mainWindow.pos();
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.preferencesWindow().resetWindowSizeButton()->click();
    EXPECT_EQ(mainWindow.size(), QSize(kResetWindowWidth, kResetWindowHeight));
    // pos() includes the window frame while setGeometry does not, so the corner is compared with
    // an earlier pos() and not with 40, 60.
    EXPECT_EQ(mainWindow.pos(), corner);
}

TEST_F(OptionsTest, AboutClosesTheSheetAndShowsTheAboutPanel)
{
    {
        // The inner scope destroys this controller before a second one is made on the same window.
        OptionsAndPreferences options(mainWindow, actions, profile);
        options.openPreferencesButtonAction();
        options.preferencesWindow().aboutButton()->click();
        EXPECT_FALSE(options.preferencesWindow().isVisible());
        EXPECT_EQ(log, QStringList { "about" });
    }
    actions.system.showAboutPanel = [this] { ShowAboutPanel(&mainWindow); }; // the session's
    OptionsAndPreferences options(mainWindow, actions, profile);
    options.aboutButtonAction();
    // The panel is found by its object name among the children of the main window. It can be
    // looked at here only because showing it returns at once instead of waiting for it to be
    // closed.
    const auto* panel = mainWindow.findChild<QMessageBox*>("AboutPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(OptionsTest, UserGuideOpensOnlyAnExistingGuide)
{
    OptionsAndPreferences options(mainWindow, actions, profile);
    // No path is set yet, so the lookup gives an empty string and openFile is not called.
    options.preferencesWindow().userGuideButton()->click();
    EXPECT_TRUE(log.isEmpty());
    // The path is set after the controller was made, so it has to be looked up at the click. A
    // non-empty answer from the lookup is what counts as an existing guide.
    userGuidePath = "/bundle/Contents/Resources/UserGuide.pdf";
    options.preferencesWindow().userGuideButton()->click();
    EXPECT_EQ(log, QStringList { "open " + userGuidePath });

    // A deliverable without a guide asks for none.
    log.clear();
    // The profile changes after the controller was made, so the resource name has to be read at
    // the click too.
    profile.userGuideResource.clear();
    options.preferencesWindow().userGuideButton()->click();
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
