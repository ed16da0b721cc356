// Owner-drawn list cells: the host measures and draws a cell whose meta-list holds an owner's
// bytes through that owner's drawing procedure, which draws on the cell's context; the context
// serves only while a cell is drawn, and another owner's entries are not handed to it.
#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace sim::quarkxpress::test {
namespace {

using xtkit::XTOp;
using Client = LinkedCarbonClient;

// The dialog number 1000 and item number 7 are repeated in the window procedure, in kList and in
// the widget name item7, so they have to change together.
const QByteArray kNib = R"({ "dialogs": { "1000": { "title": "Cells", "size": [300, 200],
  "items": [ { "id": 7, "rect": [10, 10, 190, 290] } ] } } })";
constexpr std::int16_t kList = 7;
// Has to differ from the client's own ID, and no drawer is registered for it here.
constexpr XTensionID kOtherOwner = 0x4F544852;

// The callbacks are plain functions without a pointer to the fixture, so what they record is
// static. The bytes are copied because the record holds just a pointer to them. SetUp fills spec
// before a dialog is opened.
struct Drawn {
    static inline std::vector<xdcelldrawrec> records;
    static inline std::vector<QByteArray> data;
    static inline XTHandle spec = nullptr;
};

// Names the nib's dialog when the window is defined, then registers the drawer and creates the
// list when items are asked for. Other messages are just answered with a result of 1.
XTError windowProcedure(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    if (record->message == XDM_DEFINE)
        Client::call<XTOp::xdSetDialogResource>(Drawn::spec, std::int16_t(1000));
    if (record->message == XDM_CREATEITEMS) {
        // The second code belongs to drawProcedure, by the order of the procedures given to addTo
        // in SetUp.
        Client::call<XTOp::xdSetMetalistDrawer>(Client::kID, Client::codes()[1]);
        Client::call<XTOp::xdCreateItem>(kList, XD_LIST, 1, 0, 0);
    }
    record->result = 1;
    return XT_NOERR;
}

// Measures 20000 by 30, draws a red cell with a black line of text and a rounded frame.
XTError drawProcedure(void* cbparam)
{
    auto* record = static_cast<xdcelldrawrec*>(cbparam);
    // Copied before the rectangle and the handled mark are changed, so the tests see the record as
    // the host passed it.
    Drawn::records.push_back(*record);
    Drawn::data.emplace_back(static_cast<const char*>(record->data), record->datasize);
    if (record->action == XD_CELL_MEASURE) {
        // The size is answered by moving the right and bottom edges: a cell at top 60 gets bottom
        // 90. The width of 20000 goes far beyond the list, which gives the check of the visible
        // part its point.
        record->rect.right = std::int16_t(record->rect.left + 20000);
        record->rect.bottom = std::int16_t(record->rect.top + 30);
    } else {
        // Full red with a corner size of 0 fills the cell, so the test can compare its centre
        // pixel with pure red.
        Client::call<XTOp::gfxSetColor>(record->context, 0xFFFF, 0, 0);
        Client::call<XTOp::gfxFillRoundRect>(record->context, &record->rect, std::int16_t(0));
        QXStringRef family = Client::string("Lucida Grande");
        EXPECT_EQ(Client::call<XTOp::gfxSetFont>(
                      record->context, family, std::int16_t(11), std::int16_t(XD_GFX_BOLD)),
            XT_NOERR);
        Client::call<XTOp::stringRelease>(family);
        xtrect clip {};
        EXPECT_EQ(Client::call<XTOp::gfxClipBounds>(record->context, &clip), XT_NOERR);
        EXPECT_EQ(clip.top, record->rect.top);
        EXPECT_EQ(clip.bottom, record->rect.bottom);
    }
    record->handled = 1;
    return XT_NOERR;
}

class OwnerDrawnCellsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Statics keep what an earlier test recorded, so they are emptied before a new host can
        // draw.
        Drawn::records.clear();
        Drawn::data.clear();
        writeResourceBundle(
            tree.path(), "Cells", "com.example.Cells.Bundle", { { "C.nib", kNib } });
        HostOptions options;
        options.kit = HostKit::carbon5;
        options.xtensionsFolder = tree.path();
        host = std::make_unique<QuarkXPressHost>(options);
        host->start();
        // The order fixes the codes: the window procedure gets codes()[0], which run() opens, and
        // the drawer codes()[1]. The groups are bound by this call, so the strings and the
        // resource spec can be made only after it.
        Client::addTo(*host, xtkit::XTKit5(), { &windowProcedure, &drawProcedure });
        QXStringRef identifier = Client::string("com.example.Cells.Bundle");
        ASSERT_EQ(Client::call<XTOp::xrmNewResSpec>(identifier, &Drawn::spec), XT_NOERR);
        Client::call<XTOp::stringRelease>(identifier);
        QXStringRef nib = Client::string("C.nib");
        ASSERT_EQ(Client::call<XTOp::xrmAddNib>(Drawn::spec, nib), XT_NOERR);
        Client::call<XTOp::stringRelease>(nib);
    }

    // Runs the dialog; `act` runs once it shows, then it closes.
    void run(const std::function<void(QTreeWidget&)>& act)
    {
        // Set before the dialog opens, so that it fires from the events handled while the dialog
        // is up. closeAll runs even when no list is found or an assertion ends act early, so a
        // failure does not leave the dialog open.
        QTimer::singleShot(50, [this, act] {
            const XDDialog* front = host->dialogs()->front();
            auto* list = front ? front->window()->findChild<QTreeWidget*>("item7") : nullptr;
            // The item operations that act uses name an item but no dialog, so the dialog has to
            // be made current first.
            if (list)
                Client::call<XTOp::xdSetCurrentDialog>(front->id());
            if (list)
                act(*list);
            else
                ADD_FAILURE() << "no list shows";
            host->dialogs()->closeAll();
        });
        ASSERT_EQ(Client::call<XTOp::xdOpenDialog>(Client::codes()[0], 0, 0), XT_NOERR);
    }

    // The owner's entry, then a text entry when there is a text.
    static void setCell(
        std::int32_t row, XTensionID owner, const QByteArray& bytes, const QString& text = {})
    {
        // The row must already exist. The strings made here are released once inserted, while the
        // meta-list goes to the cell and is not disposed here.
        XTMetalistRef metalist = nullptr;
        Client::call<XTOp::mlNew>(&metalist);
        ASSERT_EQ(Client::call<XTOp::mlInsertOwnerDrawn>(metalist, XD_METALIST_TAG, owner,
                      bytes.constData(), std::int32_t(bytes.size())),
            XT_NOERR);
        if (!text.isEmpty()) {
            QXStringRef string = Client::string(text);
            Client::call<XTOp::mlInsertText>(metalist, XD_METALIST_TAG,
                std::int32_t(XD_METALIST_TEXT), std::int16_t(0), 0, string);
            Client::call<XTOp::stringRelease>(string);
        }
        Client::call<XTOp::xdSetMetalist>(kList, row, 0, metalist);
    }

    // Declared before the host, so the host is destroyed first and the bundle's folder is still
    // there while it shuts down.
    testsupport::FixtureTree tree;
    std::unique_ptr<QuarkXPressHost> host;
};

TEST_F(OwnerDrawnCellsTest, TheOwnersProcedureMeasuresAndDrawsItsCellsOnTheirContext)
{
    run([](QTreeWidget& list) {
        for (std::int32_t row = 0; row < 2; ++row)
            Client::call<XTOp::xdInsertRow>(kList, row);
        setCell(0, Client::kID, QByteArray("mine", 4), "Mine");
        setCell(1, kOtherOwner, QByteArray("theirs", 6));
        // Grabbing paints the list at once, so the drawer has run by the time the checks below
        // read its records.
        const QImage drawn = list.viewport()->grab().toImage();

        // Its text entry is what the cell reads as, not what it shows.
        EXPECT_EQ(list.topLevelItem(0)->text(0), "");
        EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::AccessibleTextRole).toString(), "Mine");
        // Item rectangles are in viewport coordinates, as is the grabbed image, so their centres
        // can be looked up in it directly.
        const QRect mine = list.visualItemRect(list.topLevelItem(0));
        EXPECT_EQ(mine.height(), 30) << "the measured height";
        EXPECT_EQ(drawn.pixelColor(mine.center()), QColor(Qt::red));
        const QRect theirs = list.visualItemRect(list.topLevelItem(1));
        EXPECT_NE(drawn.pixelColor(theirs.center()), QColor(Qt::red)) << "not its entry";

        ASSERT_FALSE(Drawn::records.empty());
        // The two lists grow together, so one index serves both. Had the host handed over the
        // other owner's entry, its bytes "theirs" would turn up here.
        for (std::size_t i = 0; i < Drawn::records.size(); ++i) {
            EXPECT_EQ(Drawn::data[i], "mine");
            EXPECT_EQ(Drawn::records[i].item, kList);
            EXPECT_EQ(Drawn::records[i].owner, Client::kID);
        }
        // The last record comes from painting. Its visible part is as wide as the viewport,
        // although the measured width was 20000.
        const xdcelldrawrec& draw = Drawn::records.back();
        EXPECT_EQ(draw.action, XD_CELL_DRAW);
        EXPECT_EQ(draw.visible.right - draw.visible.left, list.viewport()->width());

        // Outside a drawing the context is no more.
        xtrect clip {};
        // The context value was saved while the cell was drawn; using it now must be refused with
        // -50.
        EXPECT_EQ(Client::call<XTOp::gfxClipBounds>(draw.context, &clip), -50);
        EXPECT_EQ(Client::call<XTOp::gfxFocusRing>(draw.context, &draw.rect), -50);
    });
}

TEST_F(OwnerDrawnCellsTest, EntriesImagesAndRevealsRefuseWhatTheyCannotTake)
{
    run([](QTreeWidget& list) {
        XTMetalistRef metalist = nullptr;
        Client::call<XTOp::mlNew>(&metalist);
        const char bytes[4] {};
        // An empty, a negative and a too large size are refused. The array has 4 bytes, so 1025
        // also relies on the host refusing before it reads them.
        for (const std::int32_t size : { 0, -1, 1025 })
            EXPECT_EQ(Client::call<XTOp::mlInsertOwnerDrawn>(
                          metalist, XD_METALIST_TAG, Client::kID, bytes, size),
                -50)
                << size;
        Client::call<XTOp::mlDispose>(metalist);

        for (std::int32_t row = 0; row < 40; ++row)
            Client::call<XTOp::xdInsertRow>(kList, row);
        // Forty rows have the indexes 0 to 39, so 40 is one past the end. Row 0 being out of view
        // afterwards shows that the list really scrolled.
        EXPECT_EQ(Client::call<XTOp::xdRevealRow>(kList, 40), -50);
        EXPECT_EQ(Client::call<XTOp::xdRevealRow>(kList, 39), XT_NOERR);
        EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.topLevelItem(39))));
        EXPECT_FALSE(list.viewport()->rect().intersects(list.visualItemRect(list.topLevelItem(0))));
    });
    XTImageRef scaled = nullptr;
    EXPECT_EQ(
        Client::call<XTOp::imageScaled>(nullptr, std::int16_t(10), std::int16_t(10), &scaled), -50);
}

} // namespace
} // namespace sim::quarkxpress::test
