// XD dialogs as an XTension of a Carbon-era kit runs them: the messages a window gets from
// define to closing, its items, the tab pages holding other procedures' dialogs, the current
// dialog, the timer, the alerts of the resources and the meta-lists items keep.
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace sim::quarkxpress::test {
namespace {

using xtkit::XTOp;

// Written into the bundle by SetUp and asked for again by xrmNewResSpec; the two must agree for
// the resources to be found.
constexpr const char* kIdentifier = "com.example.XDTest.Bundle";

const QByteArray kStrings = R"({ "128": ["One", "Two"] })";
// Rectangles are top, left, bottom, right, while sizes are width, height. Item ids count per
// dialog, so the three dialogs each have an item 1. The tests below rely on the numbers: item 8 of
// dialog 1000 starts at left 10 and top 210, and menu 200 has three rows with its separator.
const QByteArray kNib = R"({
  "dialogs": {
    "1000": { "title": "Test Dialog", "size": [400, 300], "items": [
      { "id": 1, "rect": [260, 300, 286, 380], "text": "OK" },
      { "id": 2, "rect": [260, 20, 286, 120], "text": "Other" },
      { "id": 3, "rect": [10, 10, 30, 200], "text": "Static" },
      { "id": 4, "rect": [40, 10, 62, 200] },
      { "id": 5, "rect": [70, 10, 90, 200], "text": "Check" },
      { "id": 6, "rect": [100, 10, 124, 200] },
      { "id": 7, "rect": [130, 10, 200, 200] },
      { "id": 8, "rect": [210, 10, 224, 200] },
      { "id": 9, "rect": [10, 210, 250, 390] }
    ] },
    "1001": { "size": [180, 240], "items": [ { "id": 1, "rect": [5, 5, 25, 170], "text": "Page" } ] },
    "1002": { "size": [200, 100], "items": [
      { "id": 1, "rect": [60, 100, 80, 180], "text": "Done" },
      { "id": 2, "rect": [10, 10, 30, 50], "picture": 502 },
      { "id": 3, "rect": [10, 60, 30, 100] },
      { "id": 4, "rect": [10, 110, 30, 150] }
    ] }
  },
  "pictures": { "500": "red.png", "501": "blue.png", "502": "green.png" },
  "menus": { "200": ["Red", "-", "Blue"] },
  "alerts": { "300": { "style": "stop", "message": "Gone: ^0", "explanation": "^1",
                       "buttons": ["OK", "Cancel"] } }
})";

// One message as a procedure received it. The dialog is the one that was current at that moment,
// asked of the host, and not a field of the record.
struct Message {
    std::int32_t dialog;
    std::int32_t message;
    std::int16_t item;
    std::int32_t data;
    bool operator==(const Message&) const = default;
};

// GoogleTest finds this by its name and argument type and prints a Message with it when a
// comparison fails; message codes are shown in hexadecimal.
void PrintTo(const Message& m, std::ostream* os)
{
    *os << "{" << m.dialog << ", 0x" << std::hex << m.message << std::dec << ", " << m.item << ", "
        << m.data << "}";
}

// The host calls the procedures as plain functions with one pointer, so what a test wants of them
// has to lie in statics. These outlive a test: SetUp empties the handlers and the list, because
// old handlers may refer to locals of a test that has ended.
struct Procedures {
    static inline std::vector<Message> seen;
    static inline XTHandle spec = nullptr;
    static inline std::int16_t windowResource = 1000;
    // What each procedure does for a message, after noting it; the result word is 1.
    static inline std::function<void(const xdwapparamrec&)> window;
    static inline std::function<void(const xdwapparamrec&)> page;
};

// The body shared by both procedures. The message is noted before the handler runs, so messages
// that the handler itself causes, such as those of a page it selects, stand after it in the list.
// The handler sees the record as const and cannot change the result.
void note(xdwapparamrec* record, const std::function<void(const xdwapparamrec&)>& handle,
    std::int16_t resource)
{
    std::int32_t dialog = 0;
    LinkedCarbonClient::call<XTOp::xdCurrentDialog>(&dialog);
    Procedures::seen.push_back(
        { dialog, record->message, std::int16_t(record->item), record->data });
    // The define message is answered by naming the dialog resource in the spec; the host learns
    // here which dialog of the nib to build. An id that the nib lacks makes the opening fail with
    // -192.
    if (record->message == XDM_DEFINE)
        LinkedCarbonClient::call<XTOp::xdSetDialogResource>(Procedures::spec, resource);
    if (handle)
        handle(*record);
    record->result = 1;
}

XTError windowProcedure(void* cbparam)
{
    // windowResource is read at the time of the call, so a test chooses another dialog by setting
    // it before it opens one.
    note(static_cast<xdwapparamrec*>(cbparam), Procedures::window, Procedures::windowResource);
    return XT_NOERR;
}

XTError pageProcedure(void* cbparam)
{
    note(static_cast<xdwapparamrec*>(cbparam), Procedures::page, 1001);
    return XT_NOERR;
}

// A picture smaller than the items that show it, so that it is drawn unscaled at their middle.
QByteArray pngOf(Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses nothing, so the colours drawn later can be compared exactly.
    image.save(&buffer, "PNG");
    return png;
}

class XDDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The statics are reset before the host is made, so that no message of the new host meets
        // a handler of the test before.
        Procedures::seen.clear();
        Procedures::windowResource = 1000;
        Procedures::window = {};
        Procedures::page = {};
        // The bundle has to be on disk before the spec is made from its identifier. Files are
        // listed by name here and then added one at a time below, as an XTension does it.
        writeResourceBundle(tree.path(), "XDTest", kIdentifier,
            { { "Test.strings", kStrings }, { "Test.nib", kNib }, { "red.png", pngOf(Qt::red) },
                { "blue.png", pngOf(Qt::blue) }, { "green.png", pngOf(Qt::green) } });
        HostOptions options;
        options.kit = HostKit::carbon5;
        options.xtensionsFolder = tree.path();
        host = std::make_unique<QuarkXPressHost>(options);
        host->start();
        // The order of the two procedures fixes their codes: codes()[0] is the window's and
        // codes()[1] the page's.
        LinkedCarbonClient::addTo(*host, xtkit::XTKit5(), { &windowProcedure, &pageProcedure });
        QXStringRef identifier = LinkedCarbonClient::string(kIdentifier);
        ASSERT_EQ(
            LinkedCarbonClient::call<XTOp::xrmNewResSpec>(identifier, &Procedures::spec), XT_NOERR);
        // The operation is a template argument of call, so the loop's runtime value cannot be
        // passed on and is turned into one of two written-out calls.
        for (const auto& [op, file] : { std::pair { XTOp::xrmAddStringsFile, "Test.strings" },
                 std::pair { XTOp::xrmAddNib, "Test.nib" } }) {
            QXStringRef name = LinkedCarbonClient::string(file);
            ASSERT_EQ(op == XTOp::xrmAddNib
                    ? LinkedCarbonClient::call<XTOp::xrmAddNib>(Procedures::spec, name)
                    : LinkedCarbonClient::call<XTOp::xrmAddStringsFile>(Procedures::spec, name),
                XT_NOERR);
            LinkedCarbonClient::call<XTOp::stringRelease>(name);
        }
        LinkedCarbonClient::call<XTOp::stringRelease>(identifier);
    }

    // Runs the window procedure's dialog; `act` runs once it shows.
    XTError run(std::function<void(QDialog&)> act)
    {
        // The handler that the test has set is copied into the new one and still runs first, so
        // items are created before act looks for them. A test must therefore set its handler
        // before it calls run.
        Procedures::window = [this, previous = Procedures::window, act](const xdwapparamrec& r) {
            if (previous)
                previous(r);
            if (r.message == XDM_FIRSTSHOW) {
                // xdOpenDialog returns when the dialog has closed, so act has to run from inside
                // it. The zero timer puts act off until the first-show message has been handled
                // and the dialog's events are being served.
                QTimer::singleShot(0, [this, act] {
                    const XDDialog* front = host->dialogs()->front();
                    if (!front || !front->window()) {
                        ADD_FAILURE() << "no dialog shows";
                        // Without a window act cannot run and press a button, so whatever is open
                        // is closed here to let the opening call return.
                        host->dialogs()->closeAll();
                        return;
                    }
                    act(*front->window());
                    // A failed check in act leaves the dialog to close here.
                    host->dialogs()->closeAll();
                });
            }
        };
        return LinkedCarbonClient::call<XTOp::xdOpenDialog>(
            LinkedCarbonClient::codes()[0], std::int32_t(0), std::int32_t(0));
    }

    // The messages of one dialog in the order they came. A host numbers its dialogs from 1 as they
    // are made, tab pages included, and since a test has a host of its own the numbers are known
    // beforehand.
    std::vector<std::int32_t> messagesOf(std::int32_t dialog) const
    {
        std::vector<std::int32_t> messages;
        for (const Message& m : Procedures::seen) {
            if (m.dialog == dialog)
                messages.push_back(m.message);
        }
        return messages;
    }

    // Declared before the host and so destroyed after it: the folder is the host's XTensions
    // folder for as long as the host exists.
    testsupport::FixtureTree tree;
    std::unique_ptr<QuarkXPressHost> host;
};

// Finds the widget by the object name "item" and its number, and gives null when there is none or
// it is of another class. The search goes down into tab pages, where the same number may occur
// again; the class asked for then helps to tell them apart.
template <class Widget> Widget* itemWidget(QWidget& dialog, int item)
{
    return dialog.findChild<Widget*>(QStringLiteral("item%1").arg(item));
}

// Creates the default button 1 and the plain button 2 when items are due and ignores other
// messages. It serves as a handler by itself or as the first step of a larger one, and gives a
// test a button that closes the dialog.
void createButtons(const xdwapparamrec& r)
{
    if (r.message != XDM_CREATEITEMS)
        return;
    LinkedCarbonClient::call<XTOp::xdCreateItem>(
        std::int16_t(1), XD_BUTTON, XD_DEFAULT_BUTTON, 0, 0);
    LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(2), XD_BUTTON, 0, 0, 0);
}

TEST_F(XDDialogsTest, AWindowGetsItsMessagesInOrderAndItsDefaultButtonClosesIt)
{
    bool upWhileShown = false;
    Procedures::window = [&](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_FIRSTSHOW) {
            // The flag starts as the opposite of what is expected, here and after the dialog has
            // closed, so a call that wrote nothing would fail the check.
            std::uint8_t up = 0;
            LinkedCarbonClient::call<XTOp::screenFrontDialog>(&up);
            upWhileShown = up;
        }
    };
    EXPECT_EQ(run([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Test Dialog");
        EXPECT_EQ(dialog.size(), QSize(400, 300));
        // The plain button comes first: it must be told and leave the dialog open, or the second
        // click would find no dialog to close.
        itemWidget<QAbstractButton>(dialog, 2)->click();
        itemWidget<QAbstractButton>(dialog, 1)->click();
    }),
        XT_NOERR);
    // The list is compared whole, so an extra message fails as much as a missing one. Of the two
    // item actions the first is button 2 and the second button 1, and XDM_OK follows only the
    // default button's.
    EXPECT_EQ(messagesOf(1),
        (std::vector<std::int32_t> { XDM_DEFINE, XDM_DIALOGID, XDM_CREATEITEMS, XDM_OPEN,
            XDM_WINDOW, XDM_FIRSTSHOW, XDM_ITEMACTION, XDM_ITEMACTION, XDM_OK, XDM_CLOSING }));
    // Six messages, from XDM_DEFINE to XDM_FIRSTSHOW, take the places 0 to 5, so the clicks are at
    // 6 and 7.
    EXPECT_EQ(Procedures::seen[6], (Message { 1, XDM_ITEMACTION, 2, XDE_CLICK }));
    EXPECT_EQ(Procedures::seen[7], (Message { 1, XDM_ITEMACTION, 1, XDE_CLICK }));
    EXPECT_TRUE(upWhileShown);
    std::uint8_t up = 1;
    LinkedCarbonClient::call<XTOp::screenFrontDialog>(&up);
    EXPECT_FALSE(up);
}

TEST_F(XDDialogsTest, TheCloseBoxAndEscCancel)
{
    Procedures::window = createButtons;
    run([](QDialog& dialog) { dialog.close(); });
    run([](QDialog& dialog) { dialog.reject(); });
    for (const std::int32_t dialog : { 1, 2 }) {
        const std::vector<std::int32_t> messages = messagesOf(dialog);
        // Guards the step back by two from the end, which would leave a shorter list.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(std::vector<std::int32_t>(messages.end() - 2, messages.end()),
            (std::vector<std::int32_t> { XDM_CANCEL, XDM_CLOSING }));
    }
    // A procedure that names no dialog of its resources opens none.
    Procedures::windowResource = 999;
    // Emptied so that the count below is of this opening alone. The procedure is asked once to
    // define its dialog and hears nothing more when that fails.
    Procedures::seen.clear();
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdOpenDialog>(
                  LinkedCarbonClient::codes()[0], std::int32_t(0), std::int32_t(0)),
        -192);
    EXPECT_EQ(Procedures::seen.size(), 1u);
    // A code that belongs to no procedure is a wrong parameter, -50, unlike the missing resource,
    // -192.
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdOpenDialog>(
                  std::int32_t(0x7000), std::int32_t(0), std::int32_t(0)),
        -50);
}

TEST_F(XDDialogsTest, ItemsTakeStatesTextsRowsAndValues)
{
    Procedures::window = [](const xdwapparamrec& r) {
        // The third argument depends on the kind: for a button it marks the default one, for a
        // list it is the number of columns.
        const auto create = [](int item, std::int32_t kind, std::int32_t value = 0) {
            return LinkedCarbonClient::call<XTOp::xdCreateItem>(
                std::int16_t(item), kind, value, 0, 0);
        };
        if (r.message == XDM_CREATEITEMS) {
            EXPECT_EQ(create(1, XD_BUTTON, XD_DEFAULT_BUTTON), XT_NOERR);
            EXPECT_EQ(create(3, XD_STATICTEXT), XT_NOERR);
            EXPECT_EQ(create(4, XD_EDITTEXT), XT_NOERR);
            EXPECT_EQ(create(5, XD_CHECKBOX), XT_NOERR);
            EXPECT_EQ(create(6, XD_POPUP), XT_NOERR);
            // Two columns, so 0 and 1 are valid below and column 2 is refused with -50.
            EXPECT_EQ(create(7, XD_LIST, 2), XT_NOERR);
            EXPECT_EQ(create(8, XD_PROGRESSBAR), XT_NOERR);
            EXPECT_EQ(create(3, XD_STATICTEXT), -7); // made already
            EXPECT_EQ(create(77, XD_STATICTEXT), -50); // not in the resource
            EXPECT_EQ(create(2, 99), -50); // no such kind
        }
        // What follows runs on the open message, when the items exist but the window is not shown
        // yet; run then checks what came of it in the widgets.
        if (r.message != XDM_OPEN)
            return;
        const auto text = [](int item) {
            QXStringRef string = nullptr;
            LinkedCarbonClient::call<XTOp::xdGetItemText>(std::int16_t(item), 0, 0, &string);
            return LinkedCarbonClient::take(string).value_or("(none)");
        };
        // No text was set on this item; it has the one from the nib.
        EXPECT_EQ(text(3), "Static");
        // A name outside ASCII has to come back unchanged, as picture names may be in any script.
        QXStringRef name = LinkedCarbonClient::string(QString::fromUtf8("東京.tif"));
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetItemText>(std::int16_t(4), name, 0), XT_NOERR);
        LinkedCarbonClient::call<XTOp::stringRelease>(name);
        EXPECT_EQ(text(4), QString::fromUtf8("東京.tif"));
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemText>(std::int16_t(8), nullptr, 0), -50);

        std::int16_t state = 0;
        // Enabled comes last on purpose, because run checks further down that the check box is not
        // left hidden. The state 3 tried next is none of those known and answers -50.
        for (const std::int16_t s : { XD_STATE_HIDDEN, XD_STATE_DISABLED, XD_STATE_ENABLED }) {
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemState>(std::int16_t(5), s), XT_NOERR);
            LinkedCarbonClient::call<XTOp::xdItemState>(std::int16_t(5), &state);
            EXPECT_EQ(state, s);
        }
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetItemState>(std::int16_t(5), std::int16_t(3)), -50);
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(5), 1), XT_NOERR);
        std::int32_t value = 0;
        LinkedCarbonClient::call<XTOp::xdItemValue>(std::int16_t(5), &value);
        EXPECT_EQ(value, 1);

        // A pop-up's rows from a menu of the resources, a separator among them.
        MenuRef menu = nullptr;
        // The menu "Red", "-", "Blue" gives three rows counted from 0, the separator being row 1.
        // Row 2 is therefore "Blue" and can be disabled, and row 3 is past the end.
        ASSERT_EQ(
            LinkedCarbonClient::call<XTOp::xrmLoadMenu>(Procedures::spec, std::int16_t(200), &menu),
            XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetPopupMenu>(std::int16_t(6), menu), XT_NOERR);
        std::int32_t rows = 0;
        LinkedCarbonClient::call<XTOp::xdRowCount>(std::int16_t(6), &rows);
        EXPECT_EQ(rows, 3);
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetRowEnabled>(std::int16_t(6), 2, std::uint8_t(0)),
            XT_NOERR);
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetRowEnabled>(std::int16_t(6), 3, std::uint8_t(0)),
            -50);

        // List rows: inserted, set by cell, read back, removed.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdInsertRow>(std::int16_t(7), row), XT_NOERR);
        QXStringRef cell = LinkedCarbonClient::string("Logo.tif");
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetRowText>(std::int16_t(7), 1, 1, cell), XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetRowText>(std::int16_t(7), 1, 2, cell), -50);
        LinkedCarbonClient::call<XTOp::stringRelease>(cell);
        // The text was set in row 1. Removing row 0 moves it up, so it is read from row 0, column
        // 1. Two rows remain, 0 and 1, and removing row 2 is refused.
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdRemoveRow>(std::int16_t(7), 0), XT_NOERR);
        QXStringRef read = nullptr;
        ASSERT_EQ(
            LinkedCarbonClient::call<XTOp::xdGetRowText>(std::int16_t(7), 0, 1, &read), XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::take(read), "Logo.tif");
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdRemoveRow>(std::int16_t(7), 2), -50);

        // Column widths (0 allowed, the last column not stretched), row height, cell inset.
        struct Width {
            std::int16_t item, column, width;
            XTError answer;
        };
        // Width 0 is valid and hides nothing but the column. Refused are column 2 of a two-column
        // list, a negative width, and item 5, which is a check box and has no columns.
        for (const Width& w : { Width { 7, 0, 0, XT_NOERR }, Width { 7, 1, 120, XT_NOERR },
                 Width { 7, 2, 50, -50 }, Width { 7, 0, -1, -50 }, Width { 5, 0, 50, -50 } }) {
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetColumnWidth>(w.item, w.column, w.width),
                w.answer)
                << w.item << " " << w.column << " " << w.width;
        }
        // Set to a width that no column can have, so that the 120 read must come from the call.
        std::int16_t width = -7;
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdColumnWidth>(std::int16_t(7), std::int16_t(1), &width),
            XT_NOERR);
        EXPECT_EQ(width, 120);
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdColumnWidth>(std::int16_t(7), std::int16_t(2), &width),
            -50);
        struct Rows {
            std::int16_t item, height, inset;
            XTError answer;
        };
        // The one answer holds for both calls of a case: height 0 and inset -1 are each too small,
        // item 5 is no list, and the last case sets the 40 that run measures on a row.
        for (const Rows& r :
            { Rows { 7, 0, -1, -50 }, Rows { 5, 40, 4, -50 }, Rows { 7, 40, 4, XT_NOERR } }) {
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetRowHeight>(r.item, r.height), r.answer)
                << r.item << " " << r.height;
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetCellInset>(r.item, r.inset), r.answer)
                << r.item << " " << r.inset;
        }

        // The rectangle is that of the nib, 210, 10, 224, 200. Moving both sides by 30 gives left
        // 40 and right 230, so the width of 190 stays, and run finds the widget at left 40.
        xtrect rect {};
        LinkedCarbonClient::call<XTOp::xdItemRect>(std::int16_t(8), &rect);
        EXPECT_EQ(rect.top, 210);
        EXPECT_EQ(rect.right, 200);
        rect.left = std::int16_t(rect.left + 30);
        rect.right = std::int16_t(rect.right + 30);
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::xdSetItemRect>(std::int16_t(8), &rect, std::uint8_t(1)),
            XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemMaximum>(std::int16_t(8), 40), XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(8), 10), XT_NOERR);
        // A static text has no value to set, unlike the progress bar and the check box.
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(3), 1), -50);
    };
    run([](QDialog& dialog) {
        EXPECT_FALSE(itemWidget<QWidget>(dialog, 5)->isHidden());
        EXPECT_EQ(itemWidget<QWidget>(dialog, 8)->geometry().left(), 40);
        auto* popup = itemWidget<QComboBox>(dialog, 6);
        EXPECT_EQ(popup->itemText(0), "Red");
        EXPECT_EQ(popup->itemText(2), "Blue");
        auto* list = itemWidget<QTreeWidget>(dialog, 7);
        EXPECT_EQ(list->columnWidth(0), 0);
        EXPECT_EQ(list->columnWidth(1), 120);
        // One of three rows was removed above, so row 1 is now the last one.
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), 40);
        itemWidget<QAbstractButton>(dialog, 1)->click();
    });
    // Outside a dialog there is no current one.
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemState>(std::int16_t(5), std::int16_t(4)), -7);
    EXPECT_EQ(host->handles().live().metalists, 0);
}

TEST_F(XDDialogsTest, EditsDoneAndResizesAreTold)
{
    Procedures::windowResource = 1000;
    Procedures::window = [](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_CREATEITEMS)
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(4), XD_EDITTEXT, 0, 0, 0);
    };
    run([](QDialog& dialog) {
        auto* edit = itemWidget<QLineEdit>(dialog, 4);
        edit->setFocus();
        edit->setText("12");
        // setText does not finish an edit, and the signal would otherwise need Return or a loss of
        // focus, so it is sent by hand.
        QMetaObject::invokeMethod(edit, "editingFinished");
        // The size limits are lifted first, or the resize could be held back by them. setFixedSize
        // also sets the minimum to the greatest size, which is why the minimum is put back to 0
        // before the resize.
        dialog.setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        dialog.setMinimumSize(0, 0);
        dialog.resize(500, 400);
        itemWidget<QAbstractButton>(dialog, 1)->click();
    });
    // The messages are looked for without regard to their place, since what else the focus and the
    // resize cause is not this test's concern.
    const std::vector<std::int32_t> messages = messagesOf(1);
    EXPECT_NE(std::find(messages.begin(), messages.end(), XDM_EDITDONE), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), XDM_RESIZED), messages.end());
    EXPECT_NE(std::find(Procedures::seen.begin(), Procedures::seen.end(),
                  Message { 1, XDM_EDITDONE, 4, 0 }),
        Procedures::seen.end());
}

// Return and Enter in an edit field are told to the procedure with their virtual keys and
// leave the dialog open: the default button is not pressed by them.
TEST_F(XDDialogsTest, ReturnAndEnterInAnEditFieldAreTheFieldsNotTheDefaultButtons)
{
    // Static so that the handler can use it without a capture; cleared because it would keep its
    // values if the test were run again in the same process.
    static std::vector<std::int32_t> keys;
    keys.clear();
    Procedures::window = [](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_CREATEITEMS)
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(4), XD_EDITTEXT, 0, 0, 0);
        // For a key the record's data says that one went down and data2 which one.
        if (r.message == XDM_ITEMACTION && r.item == 4 && r.data == XDE_KEYDOWN)
            keys.push_back(r.data2);
    };
    bool openAfterKeys = false;
    run([&](QDialog& dialog) {
        auto* edit = itemWidget<QLineEdit>(dialog, 4);
        edit->setFocus();
        // Return has to arrive as virtual key 36 and Enter of the keypad as 76. sendEvent delivers
        // at once, so both have been handled when the loop ends.
        for (const auto& [key, modifiers] : { std::pair { Qt::Key_Return, Qt::NoModifier },
                 std::pair { Qt::Key_Enter, Qt::KeypadModifier } }) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(edit, &press);
        }
        // An ordinary letter goes to the field too but is not reported: the list below holds the
        // two keys and nothing else.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(edit, &letter);
        // Taken before the click, while the keys are the one thing that could have closed the
        // dialog.
        openAfterKeys = dialog.isVisible();
        // Button 2 does not close the dialog; run does that after act. So an XDM_OK among the
        // messages could come only from the default button.
        itemWidget<QAbstractButton>(dialog, 2)->click();
    });
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(keys, (std::vector<std::int32_t> { 36, 76 }));
    const std::vector<std::int32_t> messages = messagesOf(1);
    EXPECT_EQ(std::find(messages.begin(), messages.end(), XDM_OK), messages.end())
        << "a key in the field pressed the default button";
}

TEST_F(XDDialogsTest, TabPagesHoldTheDialogsOfOtherProceduresMadeWhenFirstSelected)
{
    std::int32_t pageDialog = 0;
    std::int32_t currentInPage = 0;
    Procedures::window = [](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_CREATEITEMS)
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(9), XD_TAB, 0, 0, 0);
        if (r.message == XDM_OPEN) {
            // The same procedure is added twice and makes two pages, each with a dialog of its
            // own. Pages count from 0: selecting 0 and 1 works, and 2 answers -50.
            const std::int32_t page = LinkedCarbonClient::codes()[1];
            EXPECT_EQ(
                LinkedCarbonClient::call<XTOp::xdTabAddPage>(std::int16_t(9), page), XT_NOERR);
            EXPECT_EQ(
                LinkedCarbonClient::call<XTOp::xdTabAddPage>(std::int16_t(9), page), XT_NOERR);
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdTabAddPage>(std::int16_t(9), 0x7000), -50);
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(9), 0), XT_NOERR);
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(9), 2), -50);
        }
        // Button 2 selects the second page, so its dialog is made during the click in run and not
        // before.
        if (r.message == XDM_ITEMACTION && r.item == 2)
            LinkedCarbonClient::call<XTOp::xdSetItemValue>(std::int16_t(9), 1);
    };
    Procedures::page = [&](const xdwapparamrec& r) {
        if (r.message == XDM_CREATEITEMS)
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(1), XD_STATICTEXT, 0, 0, 0);
        if (r.message == XDM_OPEN) {
            LinkedCarbonClient::call<XTOp::xdCurrentDialog>(&currentInPage);
            // The handler serves both pages, so the number is kept from the first one that opens.
            if (pageDialog == 0)
                pageDialog = currentInPage;
            // The page reaches the window's items by making it current.
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetCurrentDialog>(1), XT_NOERR);
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetItemState>(
                          std::int16_t(2), std::int16_t(XD_STATE_DISABLED)),
                XT_NOERR);
            // The page makes its own dialog current again after reaching into the window, so that
            // later calls for its items do not go to the window's. The number 4711 belongs to no
            // dialog and is refused.
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetCurrentDialog>(currentInPage), XT_NOERR);
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetCurrentDialog>(4711), -50);
        }
    };
    run([](QDialog& dialog) {
        // The first page disabled the window's button 2 when it opened. The resource of the page
        // has no item 2, so the change can only have gone through the dialog made current.
        EXPECT_FALSE(itemWidget<QWidget>(dialog, 2)->isEnabled());
        // The page's own item 1 lies on the tab, apart from the window's item 1.
        auto* pageText = dialog.findChild<QWidget*>("page0")->findChild<QLabel*>("item1");
        ASSERT_NE(pageText, nullptr);
        EXPECT_EQ(pageText->text(), "Page");
        // Enabled by hand because click() does nothing on a disabled button, and the second page
        // would never be selected.
        itemWidget<QWidget>(dialog, 2)->setEnabled(true);
        itemWidget<QAbstractButton>(dialog, 2)->click();
        itemWidget<QAbstractButton>(dialog, 1)->click();
    });
    // The window is dialog 1, the first page 2 and the second page 3.
    EXPECT_EQ(pageDialog, 2);
    // A page gets neither XDM_WINDOW nor XDM_FIRSTSHOW nor XDM_OK, which belong to the window
    // around it.
    EXPECT_EQ(messagesOf(2),
        (std::vector<std::int32_t> {
            XDM_DEFINE, XDM_DIALOGID, XDM_CREATEITEMS, XDM_OPEN, XDM_CLOSING }));
    ASSERT_FALSE(messagesOf(3).empty()); // the second page, made when selected
    EXPECT_EQ(messagesOf(3).front(), XDM_DEFINE);
    // Pages close before their window.
    const auto closing = std::find(
        Procedures::seen.begin(), Procedures::seen.end(), Message { 1, XDM_CLOSING, 0, 0 });
    ASSERT_NE(closing, Procedures::seen.end());
    EXPECT_TRUE(std::any_of(Procedures::seen.begin(), closing,
        [](const Message& m) { return m.dialog == 2 && m.message == XDM_CLOSING; }));
}

TEST_F(XDDialogsTest, TheTimerTicksWhileTheDialogIsOpen)
{
    int ticks = 0;
    Procedures::window = [&](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_OPEN) {
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdStartTimer>(10), XT_NOERR);
        }
        if (r.message == XDM_TIMER)
            ++ticks;
    };
    run([&](QDialog& dialog) {
        // Waiting serves the events meanwhile, which the timer needs to tick at all. Three ticks
        // show that it repeats.
        EXPECT_TRUE(testsupport::waitUntil([&] { return ticks >= 3; }));
        itemWidget<QAbstractButton>(dialog, 1)->click();
    });
    const int atClose = ticks;
    // The condition never holds, so this simply lets the time pass in which a timer still running
    // would tick again.
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(ticks, atClose);
}

TEST_F(XDDialogsTest, AlertsOfTheResourcesShowTheParametersAndAnswerTheButton)
{
    testsupport::ScriptedAlerts alerts;
    // Scripted answers count the buttons from 0 and the host's result from 1: answer 1 is
    // "Cancel", the second button, and gives item 2.
    alerts.buttons = { 1 };
    QXStringRef first = LinkedCarbonClient::string("Logo.tif");
    QXStringRef second = LinkedCarbonClient::string("in Pictures");
    // The texts are kept for the alert that follows and replace ^0 and ^1, so "Gone: ^0" becomes
    // "Gone: Logo.tif" and the explanation "^1" becomes "in Pictures". The style "stop" of the nib
    // shows as Critical.
    EXPECT_EQ(
        LinkedCarbonClient::call<XTOp::xdParamText>(first, second, nullptr, nullptr), XT_NOERR);
    std::int16_t item = 0;
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdRunAlert>(
                  Procedures::spec, std::int16_t(300), std::int32_t(512), &item),
        XT_NOERR);
    EXPECT_EQ(item, 2);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "Gone: Logo.tif");
    EXPECT_EQ(alerts.alerts[0].informativeText, "in Pictures");
    EXPECT_EQ(alerts.alerts[0].buttons, (QStringList { "OK", "Cancel" }));
    EXPECT_EQ(alerts.alerts[0].style, appkit::AlertStyle::Critical);
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdRunAlert>(
                  Procedures::spec, std::int16_t(301), std::int32_t(512), &item),
        -192);
    // This alert takes its texts directly and needs no resource. The two strings are used again
    // here, so they are released at the end and not after xdParamText.
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdAlert>(0, 0, first, second, &item), XT_NOERR);
    EXPECT_EQ(alerts.alerts.back().message, "Logo.tif");
    LinkedCarbonClient::call<XTOp::stringRelease>(first);
    LinkedCarbonClient::call<XTOp::stringRelease>(second);
}

TEST_F(XDDialogsTest, MetaListsBelongToTheItemTheyAreSetOn)
{
    Procedures::window = [](const xdwapparamrec& r) {
        createButtons(r);
        if (r.message == XDM_CREATEITEMS) {
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(3), XD_STATICTEXT, 0, 0, 0);
            LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(7), XD_LIST, 1, 0, 0);
        }
        if (r.message != XDM_OPEN)
            return;
        // Makes a meta-list with one bold text. The string is released as soon as it is inserted,
        // and the text must still be readable afterwards.
        const auto withText = [](const QString& text) {
            XTMetalistRef metalist = nullptr;
            LinkedCarbonClient::call<XTOp::mlNew>(&metalist);
            QXStringRef string = LinkedCarbonClient::string(text);
            LinkedCarbonClient::call<XTOp::mlInsertText>(metalist, XD_METALIST_TAG,
                std::int32_t(XD_METALIST_TEXT), std::int16_t(XD_METALIST_BOLD), 0, string);
            LinkedCarbonClient::call<XTOp::stringRelease>(string);
            return metalist;
        };
        XTMetalistRef first = withText("First");
        // Row and column -1 mean the item itself; the list further down takes a meta-list for its
        // cell 0, 0.
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetMetalist>(std::int16_t(3), -1, -1, first),
            XT_NOERR);
        XTMetalistRef held = nullptr;
        // The item answers with the very reference it was given, so the one set and the one read
        // are the same meta-list.
        LinkedCarbonClient::call<XTOp::xdMetalist>(std::int16_t(3), -1, -1, &held);
        EXPECT_EQ(held, first);
        QXStringRef read = nullptr;
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::mlGetText>(held, XD_METALIST_TAG, 0, 0, &read),
            XT_NOERR);
        EXPECT_EQ(LinkedCarbonClient::take(read), "First");
        // One text was inserted, so index 0 exists and index 1 does not.
        EXPECT_EQ(
            LinkedCarbonClient::call<XTOp::mlGetText>(held, XD_METALIST_TAG, 0, 1, &read), -50);
        // Another set on the item frees the one it held.
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetMetalist>(
                      std::int16_t(3), -1, -1, withText("Second")),
            XT_NOERR);
        // The old reference is used on purpose: -50 shows that the host no longer knows it. After
        // a replacement neither first nor held may be used again.
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::mlClear>(first), -50);
        // A row's meta-list goes with its row.
        LinkedCarbonClient::call<XTOp::xdInsertRow>(std::int16_t(7), 0);
        LinkedCarbonClient::call<XTOp::xdSetMetalist>(std::int16_t(7), 0, 0, withText("Row"));
        LinkedCarbonClient::call<XTOp::xdRemoveRow>(std::int16_t(7), 0);
    };
    run([&](QDialog& dialog) {
        auto* label = itemWidget<QLabel>(dialog, 3);
        EXPECT_EQ(label->text(), "Second");
        EXPECT_TRUE(label->font().bold());
        // Three were made. "First" was freed by its replacement and "Row" with its row, which
        // leaves "Second"; that one goes when the dialog closes.
        EXPECT_EQ(host->handles().live().metalists, 1);
        itemWidget<QAbstractButton>(dialog, 1)->click();
    });
    EXPECT_EQ(host->handles().live().metalists, 0);
}

TEST_F(XDDialogsTest, ResourceFilesThatCannotBeReadAreLeftOutAndSayWhy)
{
    // One good file stands beside a rectangle with three numbers instead of four and a picture
    // whose name leads out of the bundle. The fourth case, Missing.strings, is named in the spec
    // and never written.
    writeResourceBundle(tree.path(), "Broken", "com.example.Broken.Bundle",
        { { "Good.strings", R"({ "5": ["Five"] })" },
            { "Bad.nib", R"({ "dialogs": { "1": { "size": [10, 10], "items": [
                { "id": 1, "rect": [0, 0, 10] } ] } } })" },
            { "Climbing.nib", R"({ "pictures": { "9": "../secret.png" } })" } });
    // The spec is filled in by hand and read directly, without the host's calls, so the result and
    // its list of problems can be looked at.
    ResourceSpec spec;
    spec.bundlePath = QDir(tree.path()).filePath("Broken.bundle");
    spec.stringsFiles = { "Good.strings", "Missing.strings" };
    spec.nibs = { "Bad.nib", "Climbing.nib" };
    const std::shared_ptr<const XDResourceSet> read = readResources(spec);
    EXPECT_EQ(read->stringLists.value(5), QStringList { "Five" });
    // One bad item costs the whole dialog; it is not built without that item.
    EXPECT_TRUE(read->dialogs.isEmpty());
    EXPECT_TRUE(read->pictures.isEmpty());
    // The count is asserted before the entries are indexed. They come in the order the files were
    // read, the strings files before the nibs.
    ASSERT_EQ(read->problems.size(), 3) << read->problems.join('\n').toStdString();
    EXPECT_TRUE(read->problems[0].startsWith("Missing.strings"));
    EXPECT_TRUE(read->problems[1].contains("top, left, bottom and right"));
    EXPECT_TRUE(read->problems[2].contains("file name of the bundle"));
}

// Draws the widget into an image and takes its middle pixel. The middle is worked out from the
// image, not the widget, because on a high-resolution screen the image has more pixels than the
// widget's size says.
QColor middleOf(QWidget* item)
{
    const QImage drawn = item->grab().toImage();
    return drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
}

TEST_F(XDDialogsTest, PictureItemsDrawTheirPicturesAndADefaultPictureButtonClosesOnItsRelease)
{
    Procedures::windowResource = 1002;
    Procedures::window = [](const xdwapparamrec& r) {
        if (r.message != XDM_CREATEITEMS)
            return;
        // For a picture button the third argument is the picture, so the mark of the default
        // button moves to the fourth, unlike a text button, which has it in the third.
        LinkedCarbonClient::call<XTOp::xdCreateItem>(
            std::int16_t(1), XD_PICTUREBUTTON, 500, XD_DEFAULT_BUTTON, 0);
        // None named: the nib item's picture; one the resources lack: nothing.
        LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(2), XD_PICTURE, 0, 0, 0);
        LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(3), XD_PICTUREBUTTON, 501, 0, 0);
        LinkedCarbonClient::call<XTOp::xdCreateItem>(std::int16_t(4), XD_PICTURE, 999, 0, 0);
    };
    // Folds item and event into one number, item * 100 + event: the press of item 3, event 4, is
    // 304, and the release of item 1, event 5, is 105.
    const auto pressesOf = [] {
        std::vector<std::int32_t> events;
        for (const Message& m : Procedures::seen) {
            if (m.message == XDM_ITEMACTION)
                events.push_back(m.item * 100 + m.data);
        }
        return events;
    };
    run([&](QDialog& dialog) {
        auto* done = itemWidget<QPushButton>(dialog, 1);
        ASSERT_NE(done, nullptr);
        // The button has a picture but still keeps its text from the nib.
        EXPECT_EQ(done->text(), "Done");
        EXPECT_EQ(middleOf(done), QColor(Qt::red));
        EXPECT_EQ(middleOf(itemWidget<QWidget>(dialog, 2)), QColor(Qt::green));
        EXPECT_EQ(middleOf(itemWidget<QWidget>(dialog, 3)), QColor(Qt::blue));
        EXPECT_NE(middleOf(itemWidget<QWidget>(dialog, 4)), QColor(Qt::red));

        // The XTension sets another picture through a meta-list.
        LinkedCarbonClient::call<XTOp::xdSetCurrentDialog>(std::int32_t(1));
        XTMetalistRef metalist = nullptr;
        LinkedCarbonClient::call<XTOp::mlNew>(&metalist);
        LinkedCarbonClient::call<XTOp::mlInsertPicture>(
            metalist, XD_METALIST_TAG, std::int16_t(501));
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdSetMetalist>(std::int16_t(1), -1, -1, metalist),
            XT_NOERR);
        // The button was red before, so blue shows that the new picture replaced it and was drawn.
        EXPECT_EQ(middleOf(done), QColor(Qt::blue));

        // A picture button acts on the press; the default one tells its release too (or the
        // mouse leaving it while pressed), and closes only when let go over it.
        sendMouse(itemWidget<QWidget>(dialog, 3), QEvent::MouseButtonPress, { 5, 5 });
        sendMouse(done, QEvent::MouseButtonPress, { 5, 5 });
        // The button is 80 wide, 100 to 180 in the nib, so x 5 lies on it and x 500 does not.
        sendMouse(done, QEvent::MouseMove, { 500, 5 });
        sendMouse(done, QEvent::MouseButtonRelease, { 500, 5 });
        EXPECT_TRUE(dialog.isVisible());
        // Item 3 tells its press and no more. Item 1 tells 104 for the press and a single 105 when
        // the mouse leaves; letting go outside adds nothing and does not close the dialog.
        EXPECT_EQ(pressesOf(), (std::vector<std::int32_t> { 304, 104, 105 }));
        sendMouse(done, QEvent::MouseButtonPress, { 5, 5 });
        sendMouse(done, QEvent::MouseButtonRelease, { 5, 5 });
        EXPECT_FALSE(dialog.isVisible());
    });
    // The second press and release, both on the button, added another 104 and 105, and this time
    // the dialog closed.
    EXPECT_EQ(pressesOf(), (std::vector<std::int32_t> { 304, 104, 105, 104, 105 }));
    const std::vector<std::int32_t> messages = messagesOf(1);
    EXPECT_EQ(std::vector<std::int32_t>(messages.end() - 2, messages.end()),
        (std::vector<std::int32_t> { XDM_OK, XDM_CLOSING }));
}

TEST_F(XDDialogsTest, ReturnPressesTheDefaultPictureButton)
{
    Procedures::windowResource = 1002;
    Procedures::window = [](const xdwapparamrec& r) {
        if (r.message == XDM_CREATEITEMS)
            LinkedCarbonClient::call<XTOp::xdCreateItem>(
                std::int16_t(1), XD_PICTUREBUTTON, 500, XD_DEFAULT_BUTTON, 0);
    };
    run([](QDialog& dialog) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes to the dialog itself; no edit field exists here that would take Return for
        // its own.
        QApplication::sendEvent(&dialog, &enter);
        // The dialog need not have closed when sendEvent returns, so the end is waited for before
        // run closes what is left.
        testsupport::waitUntil([&] { return !dialog.isVisible(); });
    });
    const std::vector<std::int32_t> messages = messagesOf(1);
    // Guards the step back by four from the end of the list.
    ASSERT_GE(messages.size(), 4u);
    // Return gives the same two actions as the mouse, a press and a release, and the dialog is
    // accepted after them.
    EXPECT_EQ(std::vector<std::int32_t>(messages.end() - 4, messages.end()),
        (std::vector<std::int32_t> { XDM_ITEMACTION, XDM_ITEMACTION, XDM_OK, XDM_CLOSING }));
}

} // namespace
} // namespace sim::quarkxpress::test
