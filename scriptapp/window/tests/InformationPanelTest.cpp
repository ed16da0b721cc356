// The information panel for none, one and several selected pictures, run on window "Main":
// its fields, its controls' states, its path pop-up.

#include "scriptapp/window/InformationPanel.h"

#include "platform/osa/ScriptForms.h"
#include "scriptapp/window/SelectionWarmUp.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

#include <QCoreApplication>

namespace scriptapp {
namespace {

// Reads the panel's controls back by name after a selection, so the cases check what the scripts
// did to the window and not the script texts.
class InformationPanel : public MainWindowTest {
protected:
    // The result of find is dereferenced unchecked, so the name has to be that of a control in the
    // box "LEFTPLACARD".
    osa::View& panel(const char* name) { return *windows.find({ "LEFTPLACARD", name }); }
    // The cast is unchecked as well: use it for text fields only.
    QString field(const char* name) { return static_cast<osa::TextField&>(panel(name)).contents(); }
    // Titles in menu order, which for a path means the file first and the disk last.
    QStringList pathItems()
    {
        QStringList titles;
        for (const osa::MenuItem& item :
            static_cast<osa::PopUpButton&>(panel("LEFTPLACARD_PATHPOPUP")).items())
            titles.append(item.title);
        return titles;
    }
    // Also false for an empty pop-up, so a case that expects disabled rows has to check pathItems
    // first.
    bool anyPathItemEnabled()
    {
        const auto& items = static_cast<osa::PopUpButton&>(panel("LEFTPLACARD_PATHPOPUP")).items();
        return std::any_of(items.begin(), items.end(), [](const auto& i) { return i.enabled; });
    }
};

TEST_F(InformationPanel, NoneAndSeveralEmptyItAndSayWhy)
{
    // Fills the panel first. Without this, the empty fields below could be ones that were never
    // filled.
    selectRows({ 0 });
    ASSERT_EQ(field("LEFTPLACARD_NAMEEDIT"), "picture 1.tif");
    selectRows({});
    EXPECT_EQ(field("LEFTPLACARD_SELECTIONLABEL"), "No Selection");
    EXPECT_TRUE(panel("LEFTPLACARD_SELECTIONLABEL").isVisible());
    for (const char* name : { "LEFTPLACARD_NAMEEDIT", "LEFTPLACARD_NAMENOTEDITABLE",
             "LEFTPLACARD_PAGE", "LEFTPLACARD_STATUS", "LEFTPLACARD_EXPOSURE" })
        EXPECT_EQ(field(name), "") << name;
    EXPECT_TRUE(pathItems().isEmpty());
    EXPECT_FALSE(panel("LEFTPLACARD_SUPPRESSPOPUP").isEnabled());
    EXPECT_FALSE(panel("LEFTPLACARD_STATUSICON").isVisible());

    selectRows({ 0, 1 });
    EXPECT_EQ(field("LEFTPLACARD_SELECTIONLABEL"), "Multiple Selection");
    EXPECT_TRUE(panel("LEFTPLACARD_SUPPRESSPOPUP").isEnabled()) << "several can be set";
    EXPECT_FALSE(panel("LEFTPLACARD_NAMEEDIT").isEnabled());
}

TEST_F(InformationPanel, OnePictureFillsItsFieldsAndPath)
{
    // The quotation marks in the name have to survive being put into a script text and read back.
    // The record gets a fonts cell and no colors, and the two pop-ups are expected to differ
    // accordingly.
    G_FULLPICLIST.modify(0, [](picinfo& r) {
        SetPascalBytes(r.cells[kCellName].text, "a \"cheese\".tif");
        SetPascalBytes(r.cells[kCellCameraModel].text, "K-20");
        r.cells[kCellPrint].value = 1;
        r.cells[kCellEPSFonts] = { 2, 0, {}, kAttributeValid };
    });
    HandleActivate();
    selectRows({ 0 });
    EXPECT_FALSE(panel("LEFTPLACARD_SELECTIONLABEL").isVisible());
    EXPECT_EQ(field("LEFTPLACARD_NAMENOTEDITABLE"), "a \"cheese\".tif");
    EXPECT_FALSE(panel("LEFTPLACARD_NAMEEDIT").isVisible()) << "renaming not allowed";
    EXPECT_EQ(field("LEFTPLACARD_STATUS"), "OK");
    EXPECT_EQ(field("LEFTPLACARD_SUPPRESS"), "Suppress Printout");
    EXPECT_EQ(field("LEFTPLACARD_DEVICEMAKE"), "K-20");
    EXPECT_TRUE(panel("LEFTPLACARD_FONTSPOPUP").isEnabled());
    EXPECT_FALSE(panel("LEFTPLACARD_COLORSPOPUP").isEnabled());
    // Still the old file name, though the name cell was changed above: the path does not come from
    // that cell.
    EXPECT_EQ(pathItems(), QStringList({ "picture 1.tif", "Folder", "Disk" }));
    EXPECT_TRUE(panel("LEFTPLACARD_PATHPOPUP").isEnabled());
    EXPECT_EQ(G_PICINFO_SINGLEROWSELECTED.firstKeyID, 1);
}

TEST_F(InformationPanel, TheFirstSelectionAfterALoadFindsItsFormsCompiled)
{
    const QStringList scripts = FirstRowSelectionScripts();
    // all_of is true for an empty list, so without this check a warm-up with no scripts would be
    // skipped instead of failing.
    ASSERT_FALSE(scripts.isEmpty());
    // Kept forms outlast a single case. If all of them are there already, the warm-up could no
    // longer be told from what an earlier case did.
    if (std::all_of(scripts.begin(), scripts.end(), osa::script::IsFormKept))
        GTEST_SKIP() << "an earlier case in this process sent these forms";
    // Gives the event loop one pass more than there are scripts, so five scripts get six passes;
    // the warm-up has to finish within them.
    for (int turn = 0; turn <= scripts.size(); ++turn)
        QCoreApplication::processEvents();
    // Checked before the selection below, which sends these forms itself and would hide a warm-up
    // that did nothing.
    for (const QString& script : scripts)
        EXPECT_TRUE(osa::script::IsFormKept(script)) << qPrintable(script);

    selectRows({ 0 });
    EXPECT_EQ(field("LEFTPLACARD_NAMENOTEDITABLE"), "picture 1.tif");
    EXPECT_EQ(field("LEFTPLACARD_STATUS"), "OK");
    EXPECT_EQ(pathItems(), QStringList({ "picture 1.tif", "Folder", "Disk" }));
    EXPECT_TRUE(panel("LEFTPLACARD_PATHPOPUP").isEnabled());
    EXPECT_EQ(countText(), "Displaying 4 pictures; 1 selected");
}

// Renaming is allowed here so that the edit field is the one shown; it must still be disabled,
// since the picture's file is missing. The path stays listed with its rows disabled, and the name
// lands in the search field.
TEST_F(InformationPanel, AMissingPictureGoesToTheSearchField)
{
    G_USERPREFS.setAllowsRenaming(true);
    selectRows({ 1 });
    EXPECT_TRUE(panel("LEFTPLACARD_NAMEEDIT").isVisible());
    EXPECT_FALSE(panel("LEFTPLACARD_NAMEEDIT").isEnabled());
    EXPECT_EQ(pathItems(), QStringList({ "picture 2.tif", "Folder", "Disk" }));
    EXPECT_FALSE(anyPathItemEnabled());
    EXPECT_EQ(windows.in<osa::TextField>({ "imainwap_findeditfield" }).contents(), "picture 2.tif");

    // Embedded and no disk file: no path to list; the button status empties the pop-up.
    for (const int row : { 2, 3 }) {
        selectRows({ row });
        EXPECT_FALSE(panel("LEFTPLACARD_NAMEEDIT").isEnabled()) << row;
        EXPECT_TRUE(pathItems().isEmpty()) << row;
        EXPECT_FALSE(panel("LEFTPLACARD_PATHPOPUP").isEnabled()) << row;
    }
}

TEST(PicturePathPopUp, ListsTheComponentsFileFirst)
{
    const QString script = PicturePathPopUpScript(QStringLiteral("Disk:Folder:"));
    const QStringList lines = script.split(u'\n');
    // An assertion and not an expectation, because lines[5] would be out of range in a shorter
    // script.
    ASSERT_EQ(lines.size(), 8) << script.toStdString();
    EXPECT_TRUE(lines[5].endsWith("with properties {title:\"\", enabled:true}"))
        << "a trailing colon gives an empty first item";
    EXPECT_EQ(lines.back(), "end tell");
}

} // namespace
} // namespace scriptapp
