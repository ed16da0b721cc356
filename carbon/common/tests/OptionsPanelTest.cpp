// The options panel: its rules as values, then the panel in the main dialog's panel area over
// the formats project (column options, the shortcut pop-up, the window reset, the EPS rescan
// with lists that cannot be had).
#include "carbon/common/OptionsPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OptionsRules.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::HostedOrvella5;
using test::whileDialogShows;
using xtkit::XTOp;

// Halves round up, so 80.5 gives 81 and 80.49 gives 80, and the result is held between 0 and 5000.
// Text that is no number gives no width at all, which differs from the 0 that -40 gives. "nan" has
// its own row because Qt's number parsing accepts it.
TEST(Orvella5OptionsRules, WidthsTypedIntoAField)
{
    const struct {
        const char* text;
        std::optional<std::int16_t> width;
    } cases[] = {
        { "80.5", 81 },
        { "80.49", 80 },
        { " 120 ", 120 },
        { "-40", 0 },
        { "9000", 5000 },
        { "wide", std::nullopt },
        { "", std::nullopt },
        { "nan", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnWidthOfText(QString::fromLatin1(c.text)), c.width) << c.text;
}

// An option of 0 hides the column: width 0 and its field off. Coming from 0 the column gets 70 and
// its field on, even if the option stays 0. Between two other options the width of 90 is kept, and
// an empty field value means the field is left as it is.
TEST(Orvella5OptionsRules, ColumnOptionsHideAndShowTheirColumn)
{
    const struct {
        std::int16_t from, to, width;
        std::int16_t expectWidth;
        std::optional<bool> field;
    } cases[] = {
        { 5, 0, 90, 0, false },
        { 0, 12, 0, 70, true },
        { 0, 0, 0, 70, true },
        { 5, 12, 90, 90, std::nullopt },
    };
    for (const auto& c : cases) {
        const ColumnOptionChange change = ChangeOfColumnOption(c.from, c.to, c.width);
        EXPECT_EQ(change.width, c.expectWidth) << c.from << " to " << c.to;
        EXPECT_EQ(change.fieldEnabled, c.field) << c.from << " to " << c.to;
    }
}

TEST(Orvella5OptionsRules, ShortcutKeepsItsTypeAndCharacter)
{
    // Each field gets its own value, so a field that is lost or mixed up with another shows in the
    // checks below.
    keyinforec stored {};
    stored.virtualKey = 105;
    stored.character = 0x10;
    stored.keyType = 1;
    stored.rawModifiers = 0x1080;
    stored.modifiers = 0x1000;
    const keyinforec f15 = ShortcutOfControls(stored, 14, true, true, false);
    EXPECT_EQ(f15.virtualKey, 113);
    EXPECT_EQ(f15.character, 0x10);
    EXPECT_EQ(f15.keyType, 1);
    // The modifier bits are exchanged and the rest kept: 0x1080 loses 0x1000, gains 0x0200 and
    // 0x0800, and keeps 0x0080. The modifiers field below holds the two new bits alone.
    EXPECT_EQ(f15.rawModifiers, 0x0A80) << "the event's other bits stay";
    EXPECT_EQ(f15.modifiers, 0x0A00);
    // The pop-up's rows run from 0 for F1 (122) to 14 for F15 (113), so row 15 is past the end and
    // gives key 0.
    EXPECT_EQ(ShortcutOfControls(stored, 15, false, false, true).virtualKey, 0);
    EXPECT_EQ(ShortcutOfControls(stored, 0, false, false, true).virtualKey, 122);
}

// The version's records, whose lists cannot be had.
class NoRoomRecords final : public DialogRecords {
public:
    // Keeps only a reference, so the wrapped records must outlive this object.
    explicit NoRoomRecords(DialogRecords& records)
        : records_(records)
    {
    }
    std::int32_t countPictures() override { return records_.countPictures(); }
    // The one call that is not passed on. It fails for any count and leaves the wrapped records as
    // they are.
    OSErr allocate(std::int32_t) override { return memFullErr; }
    // Passed on, so a caller that disposes before allocating empties the version's own lists, and
    // the test can see that through Records().
    void dispose() override { records_.dispose(); }
    void buildFullList() override { records_.buildFullList(); }
    void buildDisplayList(bool masters, bool duplicates) override
    {
        records_.buildDisplayList(masters, duplicates);
    }
    void sortDisplayList(std::int16_t option, std::int64_t order) override
    {
        records_.sortDisplayList(option, order);
    }
    void recheckStatus() override { records_.recheckStatus(); }
    std::int32_t fullCount() const override { return records_.fullCount(); }
    std::int32_t displayCount() const override { return records_.displayCount(); }
    bool selected(std::int32_t row) const override { return records_.selected(row); }
    void setSelected(std::int32_t row, bool on) override { records_.setSelected(row, on); }
    LocalString attributeText(std::int32_t row, std::int16_t attribute) const override
    {
        return records_.attributeText(row, attribute);
    }
    DisplayRowFacts facts(std::int32_t row) const override { return records_.facts(row); }

private:
    DialogRecords& records_;
};

// The options page's item: the other pages hold items of the same ids.
template <class T> T* panelItem(QWidget& panels, int item)
{
    QWidget* page = panels.findChild<QWidget*>(QStringLiteral("page4"));
    // A missing page counts like a missing item: the failure is noted with the item's number and
    // null is returned, so callers check before they go on.
    auto* found = page ? page->findChild<T*>(QStringLiteral("item%1").arg(item)) : nullptr;
    EXPECT_NE(found, nullptr) << item;
    return found;
}

TEST(Orvella5OptionsPanel, ColumnsShortcutResetAndRescan)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    {
        // Stored before the dialog opens, so that it comes up on the options panel. The settings
        // bit is or-ed in to keep the others.
        PrefBytes prefs = UserPrefs();
        prefs.setInteger(PrefItem::settings, prefs.integer(PrefItem::settings) | (1 << 7));
        prefs.setInteger(PrefItem::currentPanel, kOptionsPanel);
        // Read, changed and written back whole, so only the key code differs from the stored
        // shortcut.
        keyinforec key = StoredShortcut();
        key.virtualKey = 0; // no function key
        SetStoredShortcut(key);
    }
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* panels = window.findChild<QWidget*>("item200");
            ASSERT_NE(panels, nullptr);
            // The id is needed further down, where the panel's procedure is called directly.
            ASSERT_NE(G_OPTIONSDIALOGID, 0);
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella5-options-panel.png"));

            auto* key = panelItem<QComboBox>(*panels, 7);
            ASSERT_TRUE(key);
            EXPECT_EQ(key->currentIndex(), 0) << "a key outside F1 to F15 shows as F1";
            EXPECT_EQ(StoredShortcut().virtualKey, 0) << "kept until a control changes";
            // Setting the index from code does not emit activated, which Qt keeps for the user's
            // own choice, so each pop-up change here emits it by hand. Row 2 is F3, key code 99.
            key->setCurrentIndex(2);
            emit key->activated(2);
            EXPECT_EQ(StoredShortcut().virtualKey, 99);

            // Hide column 2, then show it again; the sort column's new option re-sorts.
            const std::size_t column = 1;
            // The option pop-ups start at item 11 and the width fields at item 25, both counted
            // from column 0, so this column has items 12 and 26.
            auto* option = panelItem<QComboBox>(*panels, 11 + int(column));
            auto* width = panelItem<QLineEdit>(*panels, 25 + int(column));
            ASSERT_TRUE(option && width);
            auto* list = window.findChild<QTreeWidget*>("item5");
            option->setCurrentIndex(0);
            emit option->activated(0);
            EXPECT_EQ(Setting(PrefItem::columnWidths, column), 0);
            EXPECT_EQ(list->columnWidth(int(column)), 0) << "the list's column hidden";
            EXPECT_FALSE(width->isEnabled());
            // Coming back from hidden gives the standard 70 and not the earlier width, and it must
            // show in the setting, the field and the list alike.
            option->setCurrentIndex(12);
            emit option->activated(12);
            EXPECT_EQ(Setting(PrefItem::columnWidths, column), 70);
            EXPECT_TRUE(width->isEnabled());
            EXPECT_EQ(width->text(), "70");
            EXPECT_EQ(list->columnWidth(int(column)), 70);
            EXPECT_EQ(window.findChild<QTreeWidget*>("item5")->headerItem()->text(1), "Name");

            // The sort column comes from the stored settings, so it is looked up and not assumed.
            const auto sortColumn = int(Setting(PrefItem::sortColumn));
            auto* sortOption = panelItem<QComboBox>(*panels, 11 + sortColumn);
            sortOption->setCurrentIndex(20);
            emit sortOption->activated(20);
            EXPECT_EQ(Setting(PrefItem::sortAttribute), 20) << "sorted by the new option";
            // Skipped when the two columns are the same, because a new option there does re-sort.
            if (sortColumn != int(column)) {
                option->setCurrentIndex(10);
                emit option->activated(10);
                EXPECT_EQ(Setting(PrefItem::sortAttribute), 20) << "another column: no re-sort";
            }

            // setText does not emit editingFinished, so the test emits it as leaving the field
            // would. 80.5 is stored as 81.
            width->setText("80.5");
            emit width->editingFinished();
            EXPECT_EQ(Setting(PrefItem::columnWidths, column), 81);
            EXPECT_EQ(list->columnWidth(int(column)), 81);
            width->setText("wide");
            emit width->editingFinished();
            // Text that is no number leaves the stored width at 81.
            EXPECT_EQ(Setting(PrefItem::columnWidths, column), 81);

            auto* doubleClick = panelItem<QComboBox>(*panels, 3);
            doubleClick->setCurrentIndex(4);
            emit doubleClick->activated(4);
            EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 4);

            {
                // The procedure is called here without the dialog's own event handling, so the
                // options dialog has to be made current first.
                const CurrentDialog options(G_OPTIONSDIALOGID);
                // Zeroed, so the message and the item are all that the call carries.
                xdwapparamrec reset {};
                reset.message = XDM_ITEMACTION;
                reset.item = 40;
                OptionsWap(&reset);
            }
            QApplication::processEvents();
            EXPECT_EQ(window.geometry(), QRect(100, 50, 1000, 720));
            // The rectangle is stored as top, left, bottom, right, so index 2 is the bottom: 50 +
            // 720 = 770.
            EXPECT_EQ(Setting(PrefItem::windowRect, 2), 770);

            // With no room for the lists the rescan leaves an empty list.
            ASSERT_GT(Records().fullCount(), 0);
            {
                // The block ends the failing records and the scripted alerts before the second
                // rescan, which runs with the real ones.
                const CurrentDialog main(g_orvelladlgid);
                NoRoomRecords noRoom(Records());
                testsupport::ScriptedAlerts alerts;
                HandleClickOnReadAdditionalEPSInfo(noRoom);
                EXPECT_EQ(alerts.messages(), QStringList { "Not enough memory to continue." });
                EXPECT_EQ(alerts.beeps, 1);
            }
            EXPECT_EQ(Records().fullCount(), 0);
            EXPECT_EQ(Records().displayCount(), 0);
            EXPECT_EQ(window.findChild<QTreeWidget*>("item5")->topLevelItemCount(), 0);
            {
                const CurrentDialog main(g_orvelladlgid);
                // Starts from the empty lists the failed rescan left, so it also shows that a
                // rescan recovers from one.
                HandleClickOnReadAdditionalEPSInfo(Records());
            }
            EXPECT_GT(Records().fullCount(), 0) << "scanned again";
            // The list shows a row for each displayed picture, so it is compared with the display
            // count and not the full one.
            EXPECT_EQ(window.findChild<QTreeWidget*>("item5")->topLevelItemCount(),
                Records().displayCount());
        });
}

} // namespace
} // namespace carbon
