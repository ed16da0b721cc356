// The window over the hosted example: documents, graphics with statuses, selection both
// ways, the modal switch, and the document buttons.
#include "sim/indesign/app/MainWindow.h"

#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QCheckBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sim::indesign::test {
namespace {

using namespace vocabulary;

// The members are destroyed in reverse order: the window goes before the host whose application it
// refers to, and the folder with the documents goes last.
struct WindowFixture {
    testsupport::FixtureTree tree;
    HostedInDesign host;
    std::unique_ptr<MainWindow> window;

    WindowFixture()
    {
        const auto prepared
            = prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        // An opened document comes to the front, so the second file is opened first. That leaves
        // Sample Layout at index 0 and Second Layout at index 1, the order the tests count on. A
        // constructor cannot use the ASSERT macros, hence the exception.
        if (!prepared || !host.application().open(prepared.value()[1])
            || !host.application().open(prepared.value()[0]))
            throw std::runtime_error("cannot open the example");
        window = std::make_unique<MainWindow>(host.application(), QStringLiteral("InDesign"));
    }

    // Finds a widget by its object name, which the window's code must therefore keep. A missing
    // one throws with that name, so a test fails there instead of going on with a null pointer.
    template <class Widget> Widget* child(const char* name)
    {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(name);
        return found;
    }
    QListWidget* documents() { return child<QListWidget>("documents"); }
    QTableWidget* graphics() { return child<QTableWidget>("graphics"); }
    QString cell(int row, int column) { return graphics()->item(row, column)->text(); }
    QList<int> selectedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : graphics()->selectionModel()->selectedRows())
            rows << index.row();
        // The selection model promises no order for its rows, so they are sorted to compare with a
        // fixed list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST(MainWindow, ShowsTheDocumentsAndTheFrontDocumentsGraphicsWithTheirStatus)
{
    WindowFixture fixture;
    ASSERT_EQ(fixture.documents()->count(), 2);
    EXPECT_EQ(fixture.documents()->item(0)->text(), "Sample Layout.indd");
    ASSERT_EQ(fixture.graphics()->rowCount(), 16);
    // One row for each status under test: column 0 holds the graphic's id and column 2 its status.
    const struct {
        int row;
        const char* id;
        const char* status;
    } rows[] = { { 0, "241", "OK" }, { 2, "250", "Modified" }, { 3, "255", "Missing" },
        { 11, "290", "Embedded" }, { 12, "295", "No disk file" } };
    for (const auto& row : rows) {
        EXPECT_EQ(fixture.cell(row.row, 0), row.id);
        EXPECT_EQ(fixture.cell(row.row, 2), row.status);
    }
    // Column 3 tells where the graphic lies: on a page, on a spread's pasteboard or on a master.
    EXPECT_EQ(fixture.cell(5, 3), "Page B-1");
    EXPECT_EQ(fixture.cell(10, 3), "Pasteboard of spread 2");
    EXPECT_EQ(fixture.cell(6, 3), "A-Master");
}

TEST(MainWindow, SelectionFollowsTheModelAndTheUser)
{
    WindowFixture fixture;
    ae::InProcessTarget target(fixture.host.handlers());
    AppleEvent select(kAECoreSuite, FourCC("setd"));
    // Apple events count from 1, so document 1 here is documentAt(0) in the model.
    select.putParam(keyDirectObject, ae::property(pSelection, ae::indexed(cDocument, 1)));
    select.putParam(FourCC("data"),
        AEDesc::list({ ae::byID(cGraphic, AEDesc::int32(245), ae::indexed(cDocument, 1)),
            ae::byID(cGraphic, AEDesc::int32(260), ae::indexed(cDocument, 1)) }));
    ASSERT_TRUE(target.send(select).ok());
    // The event reaches the model through the handlers and not through the window, so the table is
    // read only after a refresh. Graphics 245 and 260 are then found in rows 1 and 4.
    fixture.window->refresh();
    EXPECT_EQ(fixture.selectedRows(), (QList<int> { 1, 4 }));

    // The other direction, from the table to the model. Select adds to what is selected, so
    // without clearing first rows 1 and 4 would stay selected beside row 0.
    fixture.graphics()->clearSelection();
    fixture.graphics()->selectionModel()->select(fixture.graphics()->model()->index(0, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(
        fixture.host.application().documentAt(0).value()->selection, QList<GraphicId> { 241 });
}

TEST(MainWindow, ModalSwitchShowsADialogThatTheModelReports)
{
    WindowFixture fixture;
    Application& app = fixture.host.application();
    fixture.child<QCheckBox>("modalSwitch")->click();
    EXPECT_TRUE(app.isModalDialogOpen());
    auto* dialog = fixture.child<QDialog>("modalDialog");
    EXPECT_TRUE(dialog->isVisible());

    // Dismissing the dialog itself, not the switch, must also reset both the model and the check
    // box.
    dialog->reject();
    EXPECT_FALSE(app.isModalDialogOpen());
    EXPECT_FALSE(fixture.child<QCheckBox>("modalSwitch")->isChecked());
}

TEST(MainWindow, BringsToFrontAndClosesTheChosenDocument)
{
    WindowFixture fixture;
    Application& app = fixture.host.application();
    auto* front = fixture.child<QPushButton>("bringToFront");
    auto* close = fixture.child<QPushButton>("closeDocument");
    // No document is chosen yet in the list, so there is nothing the button could act on.
    EXPECT_FALSE(front->isEnabled());

    fixture.documents()->setCurrentRow(1);
    ASSERT_TRUE(front->isEnabled());
    front->click();
    EXPECT_EQ(app.documentAt(0).value()->document.name, "Second Layout.indd");
    // Both lists follow the new order: the front document moves to the top row, and the table
    // changes from the 16 graphics of Sample Layout to the 3 of Second Layout.
    EXPECT_EQ(fixture.documents()->item(0)->text(), "Second Layout.indd");
    EXPECT_EQ(fixture.graphics()->rowCount(), 3);

    // The row is chosen by its place after the reordering, so row 0 is now Second Layout. Closing
    // it brings back Sample Layout with its 16 graphics.
    fixture.documents()->setCurrentRow(0);
    close->click();
    ASSERT_EQ(app.documentCount(), 1);
    EXPECT_EQ(app.documentAt(0).value()->document.name, "Sample Layout.indd");
    EXPECT_EQ(fixture.graphics()->rowCount(), 16);
}

} // namespace
} // namespace sim::indesign::test
