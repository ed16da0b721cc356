// Outside text (file, volume and application names) never changes what a script does: for
// names made of quotes, backslashes, line breaks, statements and non-Latin text, every
// operation that carries one changes its own property only, to exactly that name.

#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowOperations.h"
#include "tests/support/Printers.h"
#include "tests/support/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace scriptapp {
namespace {

using scriptside::ScriptSideTestWindows;

// Names built from pieces that break naive quoting.
QString hostileName(std::mt19937& random)
{
    // The list is built once, on the first call. Its last two pieces are the treacherous ones: a
    // backslash before a quote would close the literal if quotes alone were escaped, and a
    // backslash followed by the letter n must not come back as the line feed that the third piece
    // holds.
    static const QStringList pieces = { QStringLiteral("\""), QStringLiteral("\\"),
        QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\t"),
        QStringLiteral("end tell"), QStringLiteral("tell window \"Main\""),
        QStringLiteral("\"\nset visible of control \"iprogressbar\" to true\n\""),
        QStringLiteral("set bounds of button \"Trigger4-EmbedPic\" to {0, 0, 1, 1}"),
        QStringLiteral("{"), QStringLiteral("}"), QStringLiteral(", "), QStringLiteral("--"),
        QStringLiteral("(*"), QStringLiteral("\u00AC"), QStringLiteral("\u201D"),
        QStringLiteral("\u6771\u4EAC"), QStringLiteral("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1"),
        QStringLiteral("e\u0301"), QStringLiteral("\U0001F4F7"), QStringLiteral("photo.tif"),
        QStringLiteral(" "), QStringLiteral("\\\""), QStringLiteral("\\n") };
    QString name;
    // 0 to 8 pieces, so an empty name comes up too and has to arrive as an empty text.
    const int count = int(random() % 9);
    for (int i = 0; i < count; ++i)
        name += pieces[qsizetype(random() % std::uint32_t(pieces.size()))];
    return name;
}

// One operation seen two ways: run sends the text through a script, expected makes the same change
// by calling the window model directly. The two must describe the same control and position, or
// the comparison fails for any name.
struct TextOperation {
    const char* name;
    std::function<OSErr(const QString&)> run;
    std::function<void(ScriptSideTestWindows&, const QString&)> expected;
};

// The path goes from the outer box to the control inside it; a control directly in the window has
// a path of one name.
template <typename T> T& in(ScriptSideTestWindows& w, std::initializer_list<const char*> path)
{
    QStringList names;
    for (const char* name : path)
        names << QString::fromUtf8(name);
    return w.in<T>(names);
}

const QString kMain = QStringLiteral("Main");
const QString kBox = QStringLiteral("LEFTPLACARD");
const QString kList = QStringLiteral("imainwap_list");

// Rows and columns are numbered from 1 in the operations but from 0 in the model, so column 7 of
// the header operation is column 6 in its expected change. An operation that gains a text argument
// from outside needs an entry here to be covered.
const TextOperation kOperations[] = {
    { "SetTextField",
        [](const QString& t) {
            return SetTextField(QStringLiteral("imainwap_findeditfield"), kMain, t);
        },
        [](ScriptSideTestWindows& w, const QString& t) {
            in<osa::TextField>(w, { "imainwap_findeditfield" }).setContents(t);
        } },
    { "SetTextFieldInBoxText",
        [](const QString& t) {
            return SetTextFieldInBoxText(QStringLiteral("LEFTPLACARD_NAMEEDIT"), kMain, kBox, t);
        },
        [](ScriptSideTestWindows& w, const QString& t) {
            in<osa::TextField>(w, { "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT" }).setContents(t);
        } },
    { "AddRowToPopUpWithText",
        [](const QString& t) {
            return AddRowToPopUpWithText(
                QStringLiteral("imainwap_findvolumespopup"), kMain, t, false);
        },
        [](ScriptSideTestWindows& w, const QString& t) {
            // atStart is false in the operation, so the new item goes after the existing ones, at
            // the index equal to their count.
            auto& popUp = in<osa::PopUpButton>(w, { "imainwap_findvolumespopup" });
            popUp.insertItem(popUp.itemCount(), t, true);
        } },
    { "AddRowToPopUpInBoxWithText",
        [](const QString& t) {
            return AddRowToPopUpInBoxWithText(
                QStringLiteral("LEFTPLACARD_PATHPOPUP"), kMain, kBox, t, true);
        },
        [](ScriptSideTestWindows& w, const QString& t) {
            in<osa::PopUpButton>(w, { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })
                .insertItem(0, t, true);
        } },
    { "SetListColumnHeaderTitle",
        [](const QString& t) { return SetListColumnHeaderTitle(kList, kMain, 7, t); },
        [](ScriptSideTestWindows& w, const QString& t) { w.pictureList().setColumnTitle(6, t); } },
    { "SetListRowText",
        [](const QString& t) {
            // The name stands on both sides of a plain "x": a quote or comma that got out of its
            // literal would shift or split the cells around it. Row 2 is the model's row 1.
            return SetListRowText(kList, kMain, 2, QuotedList({ t, QStringLiteral("x"), t }));
        },
        [](ScriptSideTestWindows& w, const QString& t) {
            w.pictureList().setRowCells(1, { t, QStringLiteral("x"), t });
        } },
    { "SetListRowColumnText",
        [](const QString& t) {
            // The script finds the column by its name, the model by its index: "name" is column 1.
            return SetListRowColumnText(kList, kMain, 1, QStringLiteral("name"), t);
        },
        [](ScriptSideTestWindows& w, const QString& t) { w.pictureList().setCell(0, 1, t); } },
};

TEST(OutsideText, EachOperationChangesOnlyItsOwnPropertyToExactlyTheName)
{
    // The seed is fixed, and the standard defines this generator's sequence; taking remainders
    // instead of a library distribution keeps the names the same on every platform, so a failing
    // round can be repeated.
    std::mt19937 random(3101);
    for (int round = 0; round < 60; ++round) {
        const QString name = hostileName(random);
        for (const TextOperation& operation : kOperations) {
            // The name is traced in its quoted form, which keeps line breaks and tabs readable in
            // a failure message.
            SCOPED_TRACE(testing::Message()
                << operation.name << " with " << qPrintable(QuotedScriptText(name)));
            ScriptSideTestWindows windows;
            // This second set is not installed, so the operation's script works on the first set
            // and this one changes by direct calls alone.
            ScriptSideTestWindows expected(ScriptSideTestWindows::Install::No);
            for (ScriptSideTestWindows* w : { &windows, &expected }) {
                // Both sets get two rows, because the row operations address rows 1 and 2 and the
                // comparison needs equal starting points.
                w->pictureList().appendRow();
                w->pictureList().appendRow();
            }
            operation.expected(expected, name);
            // A name that broke out of its quotes may show up here already, as a compile or run
            // error.
            ASSERT_EQ(operation.run(name), noErr);
            // Whole windows are compared, not just the target control, so a statement smuggled in
            // by the name, such as one showing the progress bar, fails the test even when the
            // intended text is right.
            ASSERT_EQ(testsupport::WindowSnapshot(windows.model()),
                testsupport::WindowSnapshot(expected.model()));
        }
    }
}

} // namespace
} // namespace scriptapp
