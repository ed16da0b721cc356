// The rename panel's controls through the rename controller: loading them from the stored
// rules, each control storing its preference at once, the rule pop-ups' enabling, and the
// preview sheet of an empty list.
#include "browser/tools/rename/RenamePanel.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/tools/rename/tests/engine/FakeRenameHost.h"
#include "tests/support/Printers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Reads the value back from the store, so a check against it shows what was saved and not what a
// control displays.
QVariant preference(const QString& key)
{
    return Globals::preferenceValue(key);
}

// QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
// sent by hand. The index is set first, so that a slot reading the pop-up finds the new choice
// there.
void choose(QComboBox* popUp, int index)
{
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// QLineEdit emits textEdited() for typing but not for setText(), so it is emitted here. One call
// replaces the whole text and counts as a single edit, not one per character.
void type(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->textEdited(text);
}

// Members are built in declaration order and before the constructor body runs, so the table
// already exists when the state is reset and the document gets its name. Tests that look at the
// panel therefore call renamePanelLoadControls() first, to bring the controls up to what was set
// since. The destructor resets the state again, so preferences stored by one test do not reach the
// next.
class RenamePanelTest : public ::testing::Test {
protected:
    RenamePanelTest()
    {
        ResetBrowserState();
        G_DOCSTATUS.documentName = QStringLiteral("Brochure.indd");
    }
    ~RenamePanelTest() override { ResetBrowserState(); }

    BrowserActions actions;
    const InstalledActionsScope installed { actions };
    QWidget window;
    RenameTable table { window, actions, kApplicationRenameProfile,
        std::make_shared<FakeRenameHost>(RenameDocument {}) };
    RenamePanel& p = table.panel();
};

TEST_F(RenamePanelTest, LoadingShowsTheStoredRules)
{
    // Preference names count the components from 1, the panel's accessors from 0:
    // renameCustomString2 shows in newNameCustomTextField(1), and renameSerialStart3 in
    // newNameSerialStartTextField(2).
    const QVariantMap stored {
        { "renameConditionalRename", true },
        { "renameIfConditional1Type", qint64(0) },
        { "renameIfConditional2Type", qint64(2) },
        { "renameConditionalPhraseString", "IMG" },
        { "renameThenType", qint64(0) },
        { "renameCaseSensitive", true },
        { "renameSerialReset", true },
        { "renameRemoveDocumentExtension", false },
        { "renameLeadingZeros", false },
        { "renameLeadingZerosDigits", qint64(4) },
        { "renameSerialFormat", qint64(1) },
        { "renameSerialStart3", qint64(5) },
        { "renameSerialStep3", qint64(2) },
        { "renameCustomString2", "-" },
        { "renameNewNameType1", qint64(6) },
        { "renameNewNameType2", qint64(14) },
        { "renameNewNameType3", qint64(12) },
        { "renameNewNameType4", qint64(0) },
        { "renameNewNameType5", qint64(8) },
    };
    for (auto it = stored.begin(); it != stored.end(); ++it)
        Globals::setPreferenceValue(it.key(), it.value());
    table.renamePanelLoadControls();

    EXPECT_TRUE(p.renameTypeMatrix()->button(1)->isChecked());
    EXPECT_EQ(p.ifPopUp2()->currentIndex(), 2);
    EXPECT_TRUE(p.ifPopUp2()->isEnabled());
    EXPECT_EQ(p.ifEditTextField()->text(), "IMG");
    EXPECT_EQ(p.thenPopUp()->currentIndex(), 0);
    EXPECT_TRUE(p.isActionEnabled(0));
    EXPECT_TRUE(p.caseSensitiveButton()->isChecked());
    EXPECT_TRUE(p.resetSerialsButton()->isChecked());
    EXPECT_FALSE(p.removeDocumentExtensionButton()->isChecked());
    EXPECT_FALSE(p.leadingZerosButton()->isChecked());
    // Switching leading zeros off disables the digits field but does not clear it: the stored 4
    // must still show.
    EXPECT_FALSE(p.leadingZerosTextField()->isEnabled());
    EXPECT_EQ(p.leadingZerosTextField()->text(), "4");
    EXPECT_EQ(p.serialFormatPopUp()->currentIndex(), 1);
    const int codes[] = { 6, 14, 12, 0, 8 };
    for (int component = 0; component < 5; ++component) {
        SCOPED_TRACE(component);
        EXPECT_EQ(p.newNamePopUp(component)->currentIndex(), codes[component]);
        // isHidden() tells whether the field itself was hidden, while isVisible() would also need
        // the window on screen, and nothing here shows it. The custom text goes with code 14, the
        // serial's fields with code 12.
        EXPECT_EQ(!p.newNameCustomTextField(component)->isHidden(), codes[component] == 14);
        EXPECT_EQ(!p.newNameSerialStartTextField(component)->isHidden(), codes[component] == 12);
        EXPECT_EQ(!p.newNameLabelTextField(component)->isHidden(), codes[component] == 12);
    }
    EXPECT_EQ(p.newNameCustomTextField(1)->text(), "-");
    EXPECT_EQ(p.newNameSerialStartTextField(2)->text(), "5");
    EXPECT_EQ(p.newNameSerialStepTextField(2)->text(), "2");
    // The example joins the five components: code 6 gives "OldName.jpg", code 14 the custom "-",
    // code 12 the start 5 in format 1, which is "E" and unpadded with leading zeros off, code 0
    // nothing and code 8 ".jpeg".
    EXPECT_EQ(p.newNameExampleTextField()->text(), "OldName.jpg-E.jpeg");
}

TEST_F(RenamePanelTest, EachControlStoresItsPreferenceAtOnce)
{
    table.renamePanelLoadControls();
    EXPECT_EQ(p.newNameExampleTextField()->text(), "Brochure_001.jpeg");
    // The cases run in order on one panel and build on each other, so a case added, dropped or
    // moved changes the examples after it. The buttons are clicked, which toggles them, so their
    // expected values also depend on the defaults: the case and reset buttons start off, the
    // leading zeros and extension buttons start on.
    const struct {
        const char* what;
        std::function<void(RenamePanel&)> act;
        QString key;
        QVariant value;
        QString example; // the example afterwards
    } cases[] = {
        { "conditional", [](RenamePanel& p) { p.renameTypeMatrix()->button(1)->click(); },
            "renameConditionalRename", true, "Brochure_001.jpeg" },
        { "condition", [](RenamePanel& p) { choose(p.ifPopUp2(), 4); }, "renameIfConditional2Type",
            qint64(4), "Brochure_001.jpeg" },
        { "phrase", [](RenamePanel& p) { type(p.ifEditTextField(), "scan"); },
            "renameConditionalPhraseString", "scan", "Brochure_001.jpeg" },
        { "action", [](RenamePanel& p) { choose(p.thenPopUp(), 9); }, "renameThenType", qint64(9),
            "Brochure_001.jpeg" },
        { "case", [](RenamePanel& p) { p.caseSensitiveButton()->click(); }, "renameCaseSensitive",
            true, "Brochure_001.jpeg" },
        { "custom", [](RenamePanel& p) { type(p.newNameCustomTextField(1), " p"); },
            "renameCustomString2", " p", "Brochure p001.jpeg" },
        { "start", [](RenamePanel& p) { type(p.newNameSerialStartTextField(2), "42"); },
            "renameSerialStart3", qint64(42), "Brochure p042.jpeg" },
        { "step", [](RenamePanel& p) { type(p.newNameSerialStepTextField(2), "10"); },
            "renameSerialStep3", qint64(10), "Brochure p042.jpeg" },
        { "digits", [](RenamePanel& p) { type(p.leadingZerosTextField(), "5"); },
            "renameLeadingZerosDigits", qint64(5), "Brochure p00042.jpeg" },
        { "zeros", [](RenamePanel& p) { p.leadingZerosButton()->click(); }, "renameLeadingZeros",
            false, "Brochure p42.jpeg" },
        { "format", [](RenamePanel& p) { choose(p.serialFormatPopUp(), 2); }, "renameSerialFormat",
            qint64(2), "Brochure pap.jpeg" },
        { "reset", [](RenamePanel& p) { p.resetSerialsButton()->click(); }, "renameSerialReset",
            true, "Brochure pap.jpeg" },
        { "extension", [](RenamePanel& p) { p.removeDocumentExtensionButton()->click(); },
            "renameRemoveDocumentExtension", false, "Brochure.indd pap.jpeg" },
        { "component", [](RenamePanel& p) { choose(p.newNamePopUp(3), 10); }, "renameNewNameType4",
            qint64(10), "Brochure.indd pap1" },
    };
    // From the format case on, serial 42 is written in small letters: 42 is 1 × 26 + 16, so "ap",
    // which after the custom text " p" reads "pap". The step leaves the example alone because only
    // the start shows in it. The last case puts the page sequence in place of ".jpeg", and it
    // reads "1" because leading zeros are off by then.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(p);
        EXPECT_EQ(preference(c.key), c.value);
        EXPECT_EQ(p.newNameExampleTextField()->text(), c.example);
    }
    // The serial's fields went with the component's code.
    choose(p.newNamePopUp(2), 14);
    EXPECT_FALSE(p.newNameCustomTextField(2)->isHidden());
    EXPECT_TRUE(p.newNameSerialStartTextField(2)->isHidden());
}

TEST_F(RenamePanelTest, RuleChoicesThatFindNoPhraseTakeThePositionActionsAway)
{
    // The plain rename disables the rule pop-ups, as the end of this test checks, so the
    // conditional one is stored before loading.
    Globals::setPreferenceValue("renameConditionalRename", true);
    Globals::setPreferenceValue("renameThenType", qint64(0));
    table.renamePanelLoadControls();
    ASSERT_TRUE(p.isActionEnabled(0));

    // Action 0 was chosen and is among those that now go away, so the choice must move to action
    // 1, in the preference as well as in the pop-up.
    choose(p.ifPopUp2(), 1); // "is not"
    EXPECT_EQ(preference("renameThenType").toLongLong(), 1);
    EXPECT_EQ(p.thenPopUp()->currentIndex(), 1);
    for (int action : { 0, 3, 4, 8, 9, 10 })
        EXPECT_FALSE(p.isActionEnabled(action)) << action;
    EXPECT_TRUE(p.isActionEnabled(5));

    choose(p.ifPopUp2(), 2); // "contains"
    EXPECT_TRUE(p.isActionEnabled(8));
    choose(p.thenPopUp(), 8);
    // Both choices made here have to give way once the selected pictures become the condition: the
    // condition type falls from 5 to 0 and the action from 8 to 1.
    choose(p.ifPopUp2(), 5); // "ends with"
    choose(p.ifPopUp1(), 1); // the selected pictures
    EXPECT_EQ(preference("renameIfConditional2Type").toLongLong(), 0);
    EXPECT_EQ(preference("renameThenType").toLongLong(), 1);
    EXPECT_TRUE(p.ifPopUp2()->isHidden());
    EXPECT_TRUE(p.ifEditTextField()->isHidden());
    EXPECT_FALSE(p.isActionEnabled(8));

    p.renameTypeMatrix()->button(0)->click(); // the plain rename
    EXPECT_FALSE(p.ifPopUp1()->isEnabled());
    EXPECT_FALSE(p.thenPopUp()->isEnabled());
}

// An item's index in the pop-up is its code, so inserting or removing an item shifts the codes
// stored for those after it. Codes also belong to one profile: the serial number is 12 in the
// first and 13 in the second, so a stored code means nothing without its profile.
TEST(RenamePanel, TheComponentPopUpsOfferTheProfilesCodes)
{
    const struct {
        const RenameProfile& profile;
        std::vector<std::pair<int, QString>> items; // code, title
    } cases[] = {
        { kApplicationRenameProfile,
            { { 0, "None" }, { 2, "Document Name" }, { 4, "Old Name without Extension" },
                { 8, "Standard Extension" }, { 12, "Serial Number" }, { 14, "Custom Text" } } },
        { kXTensionRenameProfile,
            { { 2, "Layout Name" }, { 3, "Document Name" }, { 5, "Old Name without Extension" },
                { 13, "Serial Number" }, { 15, "Custom Text" } } },
    };
    for (const auto& c : cases) {
        const RenamePanel panel(c.profile);
        for (const auto& [code, title] : c.items)
            EXPECT_EQ(panel.newNamePopUp(0)->itemText(code), title) << code;
        // The last component's pop-up must hold as many entries as the profile lists, which also
        // catches a separator left out, since that would shift the codes behind it.
        EXPECT_EQ(panel.newNamePopUp(4)->count(), int(c.profile.componentItems.size()));
    }
}

TEST_F(RenamePanelTest, ThePreviewOfNoPicturesSaysSoAndCancelClosesIt)
{
    // The test adds no pictures, and the sheet must open all the same, with its rename button
    // disabled.
    table.previewAndRenameButtonAction();
    RenameSheet& sheet = table.renameWindow();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(gPreviewRenameWindowOpen);
    EXPECT_TRUE(gThumbCreationCanceled);
    EXPECT_EQ(sheet.countTextField()->text(), "No images to rename");
    EXPECT_FALSE(sheet.renameAndSaveButton()->isEnabled());
    EXPECT_TRUE(sheet.sortingSegmentedControl()->button(1)->isChecked());

    // Canceling has to clear the open flag along with hiding the sheet, or the flag would go on
    // reporting a preview that is gone.
    sheet.cancelButton()->click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(gPreviewRenameWindowOpen);
}

} // namespace
