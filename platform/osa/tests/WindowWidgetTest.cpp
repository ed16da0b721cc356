// The Qt view follows the window model, undoing included, and hands the user's input back to
// the model and its handlers.
#include "platform/osa/WindowWidget.h"

#include "platform/osa/ViewWidgets.h"
#include "platform/osa/WindowDescription.h"
#include "platform/osa/tests/ScriptFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

using namespace osatest;

namespace {

// The path by which scripts reach the table, put into their text through arg(). It names no
// window, so a script that uses it must run inside a tell block for window "W".
const QString kTable = QStringLiteral("table view \"L\" of scroll view \"L\" of box \"B\"");

// A fresh window model and the widget that shows its window "W". The widget is built from the
// model, so windows must stay declared before it; that order also destroys the widget first, while
// the model it refers to still exists.
struct Shown {
    std::unique_ptr<osa::WindowModel> windows = makeWindows();
    osa::WindowWidget widget { *windows->window(QStringLiteral("W")) };

    // The cast gives null when the view is shown by a widget of another class. The tests
    // dereference the result without looking, so T must match the kind of view that the name
    // stands for.
    template <typename T> T* widgetOf(const QString& name) const
    {
        return dynamic_cast<T*>(widget.widgetFor(view<osa::View>(*windows, name)));
    }
    QTableView* tableWidget() const
    {
        return dynamic_cast<QTableView*>(widget.widgetFor(table(*windows)));
    }
};

// Texts and enabled states go into one list, so that a single comparison covers both: a disabled
// entry "Two" reads "Two(off)". The enabled flag belongs to the item, which is reached through the
// standard item model a combo box has by default.
QStringList comboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        const bool enabled = qobject_cast<QStandardItemModel*>(combo.model())->item(i)->isEnabled();
        items.append(combo.itemText(i) + (enabled ? QString() : QStringLiteral("(off)")));
    }
    return items;
}

// The button's own text comes first because a pull-down shows its first menu item as its title.
// The list thus lines up with the model's items: entry 0 is item 1, and action 0 of the menu is
// item 2. The button must have a menu.
QStringList menuItems(const QPushButton& button)
{
    QStringList items { button.text() };
    for (const QAction* action : button.menu()->actions())
        items.append((action->isSeparator() ? QStringLiteral("-") : action->text())
            + (action->isEnabled() ? QString() : QStringLiteral("(off)")));
    return items;
}

// Gives the rows selected across their whole width, counted from 0, where scripts count from 1. Qt
// promises no order for selectedRows(), so the rows are sorted before a test compares them with a
// fixed list.
std::vector<int> shownSelection(const QTableView& table)
{
    std::vector<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

// Whether two widgets look apart by more than `levels` in any channel of any pixel.
bool drawnApart(QWidget& one, QWidget& other, int levels)
{
    // Both pictures are brought to one pixel format, so that the channel values can be compared
    // directly.
    const QImage a = one.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = other.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A different size already counts as a difference, and the loop below may then read both
    // images at the same coordinates.
    if (a.size() != b.size())
        return true;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels
                || std::abs(qBlue(p) - qBlue(q)) > levels
                || std::abs(qAlpha(p) - qAlpha(q)) > levels)
                return true;
        }
    }
    return false;
}

} // namespace

// One script touches the different kinds of widget and the view is compared with what it set. The
// same script is then run on a second window with a failing end, after which the view must show
// the starting state.
TEST(WindowWidget, FollowsEveryChangeAScriptMakesAndTakesBack)
{
    Shown shown;
    // The order of the statements matters. "Zero" is put in front of One, Two and Three, so items
    // 3 thru 4 are then Two and Three, and menu item 2, made the current one, is One. The update
    // at the end has the changes shown before the run returns, so the checks need no turn of the
    // event loop.
    const QString script = QStringLiteral(
        "tell window \"W\"\n"
        "set contents of text field \"f\" to \"typed\"\n"
        "set title of box \"B\" to \"Pictures\"\n"
        "make new menu item at the beginning of menu items of menu of popup button \"p\" with "
        "properties {title:\"Zero\", enabled:false}\n"
        "set enabled of menu items 3 thru 4 of menu of popup button \"p\" to false\n"
        "set current menu item of popup button \"p\" to menu item 2 of menu of popup button \"p\"\n"
        "set enabled of menu item 2 of menu of popup button \"d\" to false\n"
        "set title of menu item 4 of menu of popup button \"d\" to \"More\"\n"
        "make new menu item at the end of menu items of menu of popup button \"d\" with properties "
        "{title:\"Last\", enabled:true}\n"
        "set title of header cell of table column 2 of %1 to \"Second\"\n"
        "make new data row at end of data rows of data source of %1\n"
        "make new data row at end of data rows of data source of %1\n"
        "make new data row at end of data rows of data source of %1\n"
        "set contents of data row 2 of data source of %1 to {\"x\", \"y\"}\n"
        "set selected rows of %1 to {1, 3}\n"
        "set state of button \"c\" to 1\n"
        "set visible of button \"b\" to false\n"
        "set maximum value of progress indicator \"g\" to 10\n"
        "set contents of progress indicator \"g\" to 4\n"
        "tell progress indicator \"s\"\nstart\nend tell\n"
        "update\n"
        "end tell\n")
                               .arg(kTable);
    ASSERT_EQ(run(*shown.windows, script).number, noErr);

    EXPECT_EQ(shown.widgetOf<QLineEdit>(QStringLiteral("f"))->text(), QStringLiteral("typed"));
    EXPECT_EQ(shown.widgetOf<QGroupBox>(QStringLiteral("B"))->title(), QStringLiteral("Pictures"));
    const QComboBox* combo = shown.widgetOf<QComboBox>(QStringLiteral("p"));
    EXPECT_EQ(comboItems(*combo), QStringList({ "Zero(off)", "One", "Two(off)", "Three(off)" }));
    // Item 2 in the script is index 1 in the combo box.
    EXPECT_EQ(combo->currentIndex(), 1);
    // Item 1, "Act", is the button's title. The script turned off item 2, left the separator at
    // item 3, renamed item 4 and added "Last" behind it.
    EXPECT_EQ(menuItems(*shown.widgetOf<QPushButton>(QStringLiteral("d"))),
        QStringList({ "Act", "Do(off)", "-", "More", "Last" }));
    QTableView* table = shown.tableWidget();
    EXPECT_EQ(table->model()->rowCount(), 3);
    // The second column of data row 2, which the script set to {"x", "y"}.
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), QStringLiteral("y"));
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Second"));
    // Selected rows {1, 3} of the script are the view's rows 0 and 2.
    EXPECT_EQ(shownSelection(*table), std::vector<int>({ 0, 2 }));
    EXPECT_TRUE(shown.widgetOf<QCheckBox>(QStringLiteral("c"))->isChecked());
    // The window is never shown here, so isVisible() would be false for any widget in it.
    // isHidden() tells whether this one was itself hidden.
    EXPECT_TRUE(shown.widgetOf<QPushButton>(QStringLiteral("b"))->isHidden());
    EXPECT_EQ(shown.widgetOf<QProgressBar>(QStringLiteral("g"))->maximum(), 10);
    EXPECT_EQ(shown.widgetOf<QProgressBar>(QStringLiteral("g"))->value(), 4);
    // Qt draws a bar whose minimum and maximum are both 0 as busy, so the maximum tells whether
    // the indicator was started. The failed run below must bring it back to 1.
    EXPECT_EQ(shown.widgetOf<QProgressBar>(QStringLiteral("s"))->maximum(), 0); // busy

    // The same changes in a run that fails: the view is back where the model is.
    Shown again;
    // chopped(9) cuts off the closing "end tell" and its line break, so that "stop" comes last
    // inside the tell block. The run fails only after the changes were made and the update was
    // asked for, so there is something on screen to take back.
    ASSERT_NE(
        run(*again.windows, script.chopped(9) + QStringLiteral("stop\nend tell\n")).number, noErr);
    QCoreApplication::processEvents(); // what is held for the next turn of the event loop
    EXPECT_EQ(again.widgetOf<QLineEdit>(QStringLiteral("f"))->text(), QString());
    EXPECT_EQ(comboItems(*again.widgetOf<QComboBox>(QStringLiteral("p"))),
        QStringList({ "One", "Two", "Three" }));
    EXPECT_EQ(again.widgetOf<QComboBox>(QStringLiteral("p"))->currentIndex(), 0);
    // Titles, enabled states and the number of items must all return, the added "Last" being gone
    // again.
    EXPECT_EQ(menuItems(*again.widgetOf<QPushButton>(QStringLiteral("d"))),
        QStringList({ "Act", "Do", "-", "Other" }));
    EXPECT_EQ(again.tableWidget()->model()->rowCount(), 0);
    EXPECT_TRUE(shownSelection(*again.tableWidget()).empty());
    EXPECT_FALSE(again.widgetOf<QPushButton>(QStringLiteral("b"))->isHidden());
    EXPECT_EQ(again.widgetOf<QProgressBar>(QStringLiteral("s"))->maximum(), 1);
}

// A selection grown row by row, a script a row, is shown once its scripts are done: on the
// next turn of the event loop, or at once when a script asks for an update.
// A hidden field takes its text when it is shown again, whichever script set it, and a run
// that fails takes back the text set while it was hidden.
TEST(WindowWidget, AFieldShownAgainShowsTheTextSetWhileItWasHidden)
{
    Shown shown;
    const auto edit = [&] { return shown.widgetOf<QLineEdit>(QStringLiteral("f")); };
    // The lines passed in must each end in a line break, because "end tell" follows them directly.
    const auto runInWindow = [&](const char* lines) {
        return run(*shown.windows,
            QStringLiteral("tell window \"W\"\n%1end tell\n").arg(QString::fromUtf8(lines)))
            .number;
    };
    // The field gets one text while visible and another while hidden, so the two cannot be
    // mistaken for each other later.
    ASSERT_EQ(runInWindow("set contents of text field \"f\" to \"first\"\n"
                          "set visible of text field \"f\" to false\n"
                          "set contents of text field \"f\" to \"hidden\"\n"),
        noErr);
    EXPECT_TRUE(edit()->isHidden());
    // This script does nothing but show the field. The text found afterwards can only come from
    // the run before.
    ASSERT_EQ(runInWindow("set visible of text field \"f\" to true\n"), noErr);
    EXPECT_FALSE(edit()->isHidden());
    EXPECT_EQ(edit()->text(), QStringLiteral("hidden"));

    // The field is shown again with "lost" before the run fails, so both its text and its
    // visibility have to go back to what they were when the run began.
    ASSERT_NE(runInWindow("set visible of text field \"f\" to false\n"
                          "set contents of text field \"f\" to \"lost\"\n"
                          "set visible of text field \"f\" to true\n"
                          "stop\n"),
        noErr);
    EXPECT_FALSE(edit()->isHidden());
    EXPECT_EQ(edit()->text(), QStringLiteral("hidden"));
}

// Three scripts each add one row to the selection, and the view is compared after one turn of the
// event loop. A last script replaces the selection and asks for an update, and is compared without
// that turn.
TEST(WindowWidget, ASelectionGrownRowByRowIsShownWhenTheScriptsAreDone)
{
    Shown shown;
    osa::TableView& list = table(*shown.windows);
    // The rows selected below go up to index 27, so the table needs at least 28.
    for (int i = 0; i < 30; ++i)
        list.appendRow();
    for (const int row : { 3, 9, 27 }) {
        // The range {3, 1} is one index starting at 3, counted from 0, so the view's row 3 is
        // selected. Passing true for the extending parameter keeps the rows of the earlier
        // scripts; with false only 27 would be left at the end.
        const QString add = QStringLiteral(
            "tell window \"W\"\n"
            "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" "
            "with parameter {%1, 1}\n"
            "call method \"selectRowIndexes:byExtendingSelection:\" of %2 with parameters "
            "{myIndexSet, true}\n"
            "end tell")
                                .arg(row)
                                .arg(kTable);
        ASSERT_EQ(run(*shown.windows, add).number, noErr);
    }
    // The selection may be held back until the event loop turns, so comparing before this call
    // could find an older one.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownSelection(*shown.tableWidget()), std::vector<int>({ 3, 9, 27 }));

    ASSERT_EQ(
        run(*shown.windows,
            QStringLiteral("tell window \"W\"\nset selected rows of %1 to {2}\nupdate\nend tell")
                .arg(kTable))
            .number,
        noErr);
    // The selected rows property counts from 1, unlike the index set above: {2} is the view's row
    // 1. No events are processed in between, as the update must have shown it.
    EXPECT_EQ(shownSelection(*shown.tableWidget()), std::vector<int>({ 1 }));
}

// A pull-down's menu is shown when it opens or the window is drawn again: a script that empties
// it and makes its items anew leaves the actions that did not change as they were.
TEST(WindowWidget, APullDownMadeAnewKeepsTheActionsThatDidNotChange)
{
    Shown shown;
    auto* button = shown.widgetOf<QPushButton>(QStringLiteral("d"));
    // The actions for Do, the separator and Other. They are kept so that their addresses can be
    // compared with those in the menu after it was made anew.
    const QList<QAction*> before = button->menu()->actions();
    QString script = QStringLiteral(
        "tell window \"W\"\ndelete every menu item of menu of popup button \"d\"\n");
    for (const char* title : { "Act", "Do", "Again" }) {
        script += QStringLiteral("make new menu item at the end of menu items of menu of popup "
                                 "button \"d\" with properties {title:\"%1\", enabled:true}\n")
                      .arg(QString::fromUtf8(title));
    }
    script += QStringLiteral("set enabled of menu item 2 of menu of popup button \"d\" to false\n"
                             "end tell\n");
    ASSERT_EQ(run(*shown.windows, script).number, noErr);
    // The title is part of the closed button, so it has to be right before the menu is opened.
    EXPECT_EQ(button->text(), QStringLiteral("Act"));

    // Sends the signal Qt gives before a menu opens, so the menu is brought up to date without
    // popping up on screen.
    emit button->menu()->aboutToShow();
    EXPECT_EQ(menuItems(*button), QStringList({ "Act", "Do(off)", "Again" }));
    // "Do" was deleted, made again and turned off, yet it is still the same action object, now
    // disabled.
    EXPECT_EQ(button->menu()->actions().at(0), before.at(0));
    EXPECT_EQ(button->menu()->actions().at(1), before.at(1)); // the separator made an item

    ASSERT_EQ(run(*shown.windows,
                  QStringLiteral("tell window \"W\"\nset title of menu item 3 of menu of popup "
                                 "button \"d\" to \"Once\"\nupdate\nend tell\n"))
                  .number,
        noErr);
    // Here the menu is not opened: the update in the script is what brings the new title into it.
    EXPECT_EQ(menuItems(*button), QStringList({ "Act", "Do(off)", "Once" }));
    // The menu's second action is item 3, since item 1 is the button's title. Triggering it must
    // make item 3 the current one in the model.
    button->menu()->actions().at(1)->trigger();
    EXPECT_EQ(view<osa::PopUpButton>(*shown.windows, QStringLiteral("d")).currentItem(), 3);

    // Emptied and left so: the title goes with the items, before the window is drawn.
    ASSERT_EQ(run(*shown.windows,
                  QStringLiteral("tell window \"W\"\ndelete every menu item of menu of popup "
                                 "button \"d\"\nend tell\n"))
                  .number,
        noErr);
    // Stands for the window being drawn again. sendEvent() delivers it at once, so the result can
    // be checked on the next line.
    QEvent drawn(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&shown.widget, &drawn);
    // One empty entry is the button's empty text; no actions follow it.
    EXPECT_EQ(menuItems(*button), QStringList({ QString() }));
}

// The tool tip is asked for when the pointer rests on the label, after the text and width changed.
TEST(WindowWidget, ALabelTooNarrowForItsTextShowsItWholeAsItsToolTip)
{
    osa::ElidedLabel label(nullptr);
    label.resize(60, 20);
    label.show();
    const QString whole = QStringLiteral("Disk:Pictures:A folder with a long name:photo.tif");
    // Sends the event that Qt sends when the pointer rests on a widget, at a point inside the
    // label, and returns the tip then showing, or an empty string if there is none.
    const auto restOn = [&] {
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&label, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The texts that fit first: a tip once shown is hidden only after a delay.
    for (const auto& [text, width, tip] : { std::tuple { QStringLiteral("OK"), 60, QString() },
             std::tuple { whole, 2000, QString() }, std::tuple { whole, 60, whole } }) {
        // Text and width are both set before the tip is asked for, so the label has to judge the
        // pair as it now stands. The long text gives no tip at 2000 pixels and gives one at 60.
        label.setText(text);
        label.resize(width, 20);
        EXPECT_EQ(label.isElided(), !tip.isEmpty()) << width;
        EXPECT_EQ(restOn(), tip) << text.toStdString() << " at " << width;
    }
}

// Labels share the lines they lay out: each still draws its text whole or shortened for its
// own width and font, whichever label laid the text out first.
TEST(WindowWidget, LabelsShowingOneTextEachDrawItForTheirOwnWidthAndFont)
{
    const QString text = QStringLiteral("Disk:Pictures:A folder with a long name:photo.tif");
    QFont bold;
    bold.setBold(true);
    // How far the drawn text reaches, in pixels from the left.
    const auto inkWidth = [&](int width, const QFont* font) {
        // A new label for each measurement, so whatever carries over from one to the next is in
        // the shared lines and not in the label.
        osa::ElidedLabel label(nullptr);
        if (font)
            label.setFont(*font);
        label.resize(width, 20);
        label.setText(text);
        const QImage image = label.grab().toImage();
        int reach = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The pixel in the top left corner is taken as the background. Each line is searched
            // only from the reach found so far, as pixels further left cannot extend it. A last
            // drawn pixel at x = 41 gives a reach of 42, and a label with nothing drawn gives 0.
            for (int x = reach; x < image.width(); ++x) {
                if (image.pixel(x, y) != image.pixel(0, 0))
                    reach = x + 1;
            }
        }
        return reach;
    };
    const int narrow = inkWidth(60, nullptr);
    const int wide = inkWidth(2000, nullptr);
    EXPECT_LE(narrow, 60);
    // Shows that the wide label did not reuse the shortened line laid out just before it for 60
    // pixels.
    EXPECT_GT(wide, 2 * narrow);
    // The other way round: after the whole text was laid out, a narrow label must still draw the
    // shortened one.
    EXPECT_EQ(inkWidth(60, nullptr), narrow);
    EXPECT_GT(inkWidth(2000, &bold), wide) << "laid out in the label's own font";
}

// The frame drawn once must follow every change of the box's size, title and state, as the
// style's own box does, on the window's background and on another widget's; the copy may
// round a blended edge pixel by one level.
TEST(WindowWidget, ABoxDrawsWhatTheStylesBoxDrawsAfterEachChange)
{
    const auto differs = [](QWidget& one, QWidget& other) { return drawnApart(one, other, 1); };
    // The changes are applied one after another to the same pair of boxes, so a frame kept from an
    // earlier step would show up as a difference. The box called disabled, for example, is also
    // titled and 320 by 200.
    const std::pair<const char*, std::function<void(QGroupBox&)>> changes[] = {
        { "first drawn", [](QGroupBox& box) { box.resize(200, 120); } },
        { "titled", [](QGroupBox& box) { box.setTitle(QStringLiteral("Picture")); } },
        { "grown", [](QGroupBox& box) { box.resize(320, 200); } },
        { "disabled", [](QGroupBox& box) { box.setEnabled(false); } },
        { "untitled", [](QGroupBox& box) { box.setTitle(QString()); } },
        { "shrunk", [](QGroupBox& box) { box.resize(90, 60); } },
    };
    for (const bool onWindow : { true, false }) {
        QWidget framedWindow;
        QWidget plainWindow;
        // Widgets on the stack must be declared after their parents, as here and for the boxes
        // below. They are then destroyed first; a parent destroyed earlier would delete a child it
        // does not own on the heap.
        QWidget framedInner(&framedWindow);
        QWidget plainInner(&plainWindow);
        for (QWidget* widget : { &framedWindow, &plainWindow, &framedInner, &plainInner })
            widget->resize(360, 240);
        osa::FramedBox framed(onWindow ? &framedWindow : &framedInner);
        QGroupBox plain(onWindow ? &plainWindow : &plainInner);
        for (const auto& [what, change] : changes) {
            change(framed);
            change(plain);
            // The whole windows are compared, not just the boxes, so the background around and
            // behind the frame counts too.
            EXPECT_FALSE(differs(framedWindow, plainWindow)) << what << (onWindow ? "" : " within");
        }
    }
}

// The pop-up draws its chosen text as the style's own pop-up does: fitting or cut at the edge,
// enabled or not, text of two lines, none chosen.
TEST(WindowWidget, APopUpDrawsWhatTheStylesPopUpDraws)
{
    // One text that fits, one that is cut, one of two lines, and the empty string, which stands
    // for a pop-up with no item.
    const QString texts[] = { QStringLiteral("Print"),
        QStringLiteral("A folder with a name far too long for the pop-up.tif"),
        QStringLiteral("Two\nlines"), QString() };
    for (const QString& text : texts) {
        for (const bool enabled : { true, false }) {
            osa::PopUpBox ours(nullptr);
            QComboBox qts;
            for (QComboBox* popUp : { static_cast<QComboBox*>(&ours), &qts }) {
                popUp->resize(160, 24);
                // An added empty item would be chosen at once; leaving it out gives a pop-up in
                // which nothing is chosen.
                if (!text.isEmpty())
                    popUp->addItem(text);
                popUp->setEnabled(enabled);
            }
            // No tolerance here: the two must agree in every pixel.
            EXPECT_FALSE(drawnApart(ours, qts, 0)) << text.toStdString() << " enabled " << enabled;
        }
    }
}

// So does the button its title: with a menu's arrow or not, fitting or cut, enabled or not.
TEST(WindowWidget, AButtonDrawsWhatTheStylesButtonDraws)
{
    // In a button's text a single & marks a shortcut key and && draws one ampersand, so the third
    // title checks that the text is drawn by the same rule.
    const QString titles[]
        = { QStringLiteral("Fonts"), QStringLiteral("A title far too long for the button"),
              QStringLiteral("Save && Quit"), QString() };
    for (const QString& title : titles) {
        for (const bool menu : { true, false }) {
            for (const bool enabled : { true, false }) {
                osa::PushButton ours(nullptr);
                QPushButton qts;
                for (QPushButton* button : { static_cast<QPushButton*>(&ours), &qts }) {
                    button->resize(102, 24);
                    button->setText(title);
                    // setMenu() does not take ownership, so the button is made the menu's parent
                    // and deletes it.
                    if (menu)
                        button->setMenu(new QMenu(button));
                    button->setEnabled(enabled);
                }
                EXPECT_FALSE(drawnApart(ours, qts, 0))
                    << title.toStdString() << " menu " << menu << " enabled " << enabled;
            }
        }
    }
}

// Handlers put on the model write down what they are told, then input is played on the widgets.
// Comparing the whole list at the end checks the values, the order of the calls and that no
// handler was called more often than it should be.
TEST(WindowWidget, TheUsersInputReachesTheModelAndItsHandlers)
{
    Shown shown;
    QStringList heard;
    auto& field = view<osa::TextField>(*shown.windows, QStringLiteral("f"));
    field.handlers().editingEnded
        = [&](osa::TextField& f) { heard.append(QStringLiteral("edited ") + f.contents()); };
    // The state is read from the model inside the handler, so "check 1" also shows that the model
    // was changed before the handler ran.
    view<osa::Button>(*shown.windows, QStringLiteral("c")).handlers().action
        = [&](osa::View& v, int) {
              heard.append(QStringLiteral("check %1").arg(static_cast<osa::Button&>(v).state()));
          };
    for (const char* name : { "p", "d" })
        view<osa::PopUpButton>(*shown.windows, QString::fromUtf8(name)).handlers().action
            = [&](osa::View& v, int item) {
                  heard.append(QStringLiteral("%1 %2").arg(v.name()).arg(item));
              };
    osa::TableView& list = table(*shown.windows);
    // The rows are added before the handlers are set, so nothing this causes can get into the
    // list.
    for (int i = 0; i < 4; ++i)
        list.appendRow();
    list.handlers().selectionChanged = [&](osa::TableView&, const std::vector<int>& numbers) {
        QStringList rows;
        for (const int row : numbers)
            rows.append(QString::number(row));
        heard.append(QStringLiteral("rows ") + rows.join(QLatin1Char(',')));
    };
    list.handlers().columnClicked = [&](osa::TableView&, int column) {
        heard.append(QStringLiteral("column %1").arg(column));
    };
    list.handlers().doubleClicked
        = [&](osa::TableView&, int row) { heard.append(QStringLiteral("double %1").arg(row)); };

    auto* edit = shown.widgetOf<QLineEdit>(QStringLiteral("f"));
    edit->setText(QStringLiteral("new name"));
    // setText() does not send textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to make the change count as the user's.
    emit edit->textEdited(edit->text());
    emit edit->editingFinished();
    emit edit->editingFinished(); // no typing since: no second report
    shown.widgetOf<QCheckBox>(QStringLiteral("c"))->click();
    // Index 2 of the combo box is item 3 of the model.
    emit shown.widgetOf<QComboBox>(QStringLiteral("p"))->activated(2);
    // Action 2 is item 4, because the title takes item 1 and has no action.
    shown.widgetOf<QPushButton>(QStringLiteral("d"))->menu()->actions().at(2)->trigger();
    QTableView* table = shown.tableWidget();
    // The selection spans both columns, from row 1 to row 2, so these are whole rows. The handler
    // is told them counted from 1, as "rows 2,3", while the model's selection() gives them as 1
    // and 2.
    table->selectionModel()->select(
        QItemSelection(table->model()->index(1, 0), table->model()->index(2, 1)),
        QItemSelectionModel::ClearAndSelect);
    // Unlike the selected rows, the clicked column and the row clicked twice reach their handlers
    // counted from 0.
    emit table->horizontalHeader()->sectionClicked(1);
    emit table->doubleClicked(table->model()->index(3, 0));

    EXPECT_EQ(heard,
        QStringList(
            { "edited new name", "check 1", "p 3", "d 4", "rows 2,3", "column 1", "double 3" }));
    EXPECT_EQ(field.contents(), QStringLiteral("new name"));
    EXPECT_EQ(view<osa::PopUpButton>(*shown.windows, QStringLiteral("p")).currentItem(), 3);
    EXPECT_EQ(list.selection(), std::vector<int>({ 1, 2 }));
}

// A window described as 300 by 200 is widened by 100 and made 60 higher. The bounds of its views,
// given as left, top, right and bottom, must change as their autoresize entries say.
TEST(WindowWidget, ViewsFollowTheWindowByTheirAutoresizing)
{
    QString error;
    auto window = osa::ReadWindowDescription(QByteArrayLiteral(R"({
        "window": "R", "size": [300, 200], "views": [
          {"kind": "button", "name": "fixed", "frame": [10, 10, 50, 20]},
          {"kind": "button", "name": "right", "frame": [240, 10, 50, 20], "autoresize": ["left"]},
          {"kind": "box", "name": "grows", "frame": [10, 40, 280, 150], "autoresize": ["width", "height"],
           "views": [{"kind": "button", "name": "corner", "frame": [200, 100, 70, 20],
                      "autoresize": ["left", "top"]}]}
        ]})"),
        error);
    ASSERT_TRUE(window) << error.toStdString();
    osa::WindowModel windows;
    // The model takes over the window, so the pointer add() returns is used from here on. The
    // widget is declared after the model and so goes before it.
    osa::Window* added = windows.add(std::move(window));
    osa::WindowWidget widget(*added);
    // Qt holds back the resize event of a widget that is not shown, so the views would not follow
    // the resize without this.
    widget.show();
    widget.resize(400, 260);
    const auto boundsOf = [&](const char* name) {
        // Looks among the window's own views first, then inside the box, where "corner" is.
        const osa::View* v = added->child(QString::fromUtf8(name));
        if (!v)
            v = added->child(QStringLiteral("grows"))->child(QString::fromUtf8(name));
        return v->bounds();
    };
    EXPECT_EQ(boundsOf("fixed"), (osa::Bounds { 10, 10, 60, 30 }));
    // With a flexible left margin the button keeps its width and moves by the 100 pixels gained:
    // 240 becomes 340.
    EXPECT_EQ(boundsOf("right"), (osa::Bounds { 340, 10, 390, 30 }));
    // Width and height both stretch: the right edge goes from 290 to 390 and the bottom from 190
    // to 250.
    EXPECT_EQ(boundsOf("grows"), (osa::Bounds { 10, 40, 390, 250 }));
    // Bounds are relative to the box, which grew by the same 100 and 60, so the corner button
    // moves from 200, 100 to 300, 160 and keeps its size.
    EXPECT_EQ(boundsOf("corner"), (osa::Bounds { 300, 160, 370, 180 }));
    EXPECT_EQ(widget.widgetFor(*added->child(QStringLiteral("right")))->geometry(),
        QRect(340, 10, 50, 20));

    // Never smaller than the description's size.
    widget.resize(100, 100);
    EXPECT_EQ(added->bounds().width(), 300);
}
