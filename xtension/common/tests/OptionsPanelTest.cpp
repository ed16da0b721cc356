// The XTension's panel area and its options panel: the matrix opens and closes the area, the
// preferences command switches to the options, and a shortcut change reaches the menu item at
// once and is saved with the preferences.
#include "browser/options/OrvellaOptions.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/views/MainWindow.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// The panel flag that is on, none when the area is closed.
std::optional<XTPanel> openPanel()
{
    // All flags are looked at, without stopping at the first that is on, so that two panels on at
    // once are reported. In that case the later one is returned.
    std::optional<XTPanel> open;
    for (const XTPanel panel : kXTPanels) {
        if (Globals::preferenceValue(XTPanelFlagKey(panel)).toBool()) {
            EXPECT_FALSE(open) << "two panels on";
            open = panel;
        }
    }
    return open;
}

QString pageTitle(XTPanel panel)
{
    // Without a default branch, a compiler can warn when a panel is added to the enumeration but
    // not here.
    switch (panel) {
    case XTPanel::Search:
        return QStringLiteral("Search for Missing Pictures");
    case XTPanel::Relink:
        return QStringLiteral("Relink and Update");
    case XTPanel::Options:
        return QStringLiteral("Options");
    case XTPanel::OpenWith:
        return QStringLiteral("Open With and Export");
    case XTPanel::Rename:
        return QStringLiteral("Rename Pictures");
    }
    // Reached only by a value outside the cases above; the empty title then matches no page.
    return {};
}

TEST(OrvellaPanels, MatrixOpensSwitchesAndClosesTheArea)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    // The steps run inside the window's own run, with the nib that belongs to it.
    runWindow([](OrvellaNib& nib) {
        OrvellaPanels& panels = nib.panels();
        QTableView* list = nib.session().mainWindow().listTableView();
        ASSERT_FALSE(panels.isPanelOpen());
        EXPECT_FALSE(panels.panelArea()->isVisible());
        // Measured while the area is closed: an open panel must take its room from the list, and
        // closing must give back exactly this height.
        const int closedHeight = list->height();

        // Each step starts from the state the one before left, so the order matters. A click on
        // Relink while Search is open switches to Relink, but the same click again closes the
        // area. The preferences command opens the options from a closed area and replaces Search
        // when that is open.
        const struct {
            std::function<void()> act;
            std::optional<XTPanel> open;
        } steps[] = {
            { [&] { panels.matrixCell(XTPanel::Search)->click(); }, XTPanel::Search },
            { [&] { panels.matrixCell(XTPanel::Relink)->click(); }, XTPanel::Relink },
            { [&] { panels.matrixCell(XTPanel::Relink)->click(); }, std::nullopt },
            { [&] { panels.matrixCell(XTPanel::Options)->click(); }, XTPanel::Options },
            { [&] { panels.matrixCell(XTPanel::Options)->click(); }, std::nullopt },
            // The preferences command opens the options, or switches to them.
            { [&] { panels.preferencesMenuAction(); }, XTPanel::Options },
            { [&] { panels.matrixCell(XTPanel::Search)->click(); }, XTPanel::Search },
            { [&] { panels.preferencesMenuAction(); }, XTPanel::Options },
            { [&] { panels.closePanelButton()->click(); }, std::nullopt },
            { [&] { panels.matrixCell(XTPanel::OpenWith)->click(); }, XTPanel::OpenWith },
            { [&] { panels.matrixCell(XTPanel::Rename)->click(); }, XTPanel::Rename },
            { [&] { panels.closePanelButton()->click(); }, std::nullopt },
        };
        int step = 0;
        for (const auto& s : steps) {
            // Names the step by its place in the table, counted from 0, when a check fails.
            SCOPED_TRACE(step++);
            s.act();
            // Showing or hiding the area changes the layout through events, so they must run
            // before visibility and heights are read.
            QApplication::processEvents();
            EXPECT_EQ(openPanel(), s.open);
            EXPECT_EQ(panels.isPanelOpen(), s.open.has_value());
            EXPECT_EQ(panels.panelArea()->isVisible(), s.open.has_value());
            // Comparing an empty optional with a panel gives false, so with the area closed no
            // button may be checked, and otherwise just the one of the open panel.
            for (const XTPanel panel : kXTPanels)
                EXPECT_EQ(panels.matrixCell(panel)->isChecked(), s.open == panel);
            if (s.open) {
                QTabWidget* view = panels.panelView();
                EXPECT_EQ(view->tabText(view->currentIndex()), pageTitle(*s.open));
                // The stored panel number is compared only while a panel is open; what it holds
                // after closing is left unchecked.
                EXPECT_EQ(Globals::preferenceValue("currentPanel").toLongLong(), qint64(*s.open));
                EXPECT_LT(list->height(), closedHeight);
            } else {
                EXPECT_EQ(list->height(), closedHeight);
            }
        }
    });
}

TEST(OrvellaOptions, ShortcutChangeReachesTheMenuItemAtOnce)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    // The same action is held from here to the end, so each check shows that the existing item was
    // changed and not replaced.
    QAction* item = OrvellaMenu::menuItem();
    ASSERT_NE(item, nullptr);
    // No shortcut is stored, so this is the default that the controls must show when the options
    // open.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F13));
    runWindow([item](OrvellaNib& nib) {
        nib.panels().matrixCell(XTPanel::Options)->click();
        MenuShortcutBox& options = nib.shortcut();
        // The controls show the stored shortcut.
        EXPECT_EQ(options.menuKeystrokePopUp()->currentText(), "F13");
        EXPECT_TRUE(options.menuKeystrokeUseControlButton()->isChecked());
        EXPECT_FALSE(options.menuKeystrokeUseShiftButton()->isChecked());

        // Setting the index from code does not send activated, which Qt keeps for a user's choice,
        // so the signal is sent by hand. Index 4 is F5, as index 0 is F1, and control is still on
        // from the default.
        options.menuKeystrokePopUp()->setCurrentIndex(4);
        emit options.menuKeystrokePopUp()->activated(4);
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
        // Both modifiers are changed before the check: shift goes on and control off, which turns
        // Ctrl+F5 into Shift+F5.
        options.menuKeystrokeUseShiftButton()->click();
        options.menuKeystrokeUseControlButton()->click();
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
        // Option is added to the shift already set and shows as ALT in the key sequence.
        options.menuKeystrokeUseOptionButton()->click();
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F5));
    });
    // Read once the window's run is over but with the host still alive. The saved values are the
    // last ones chosen, type 4 with shift and option, and control must be off although the default
    // has it on.
    const QVariantMap stored = storedPreferences();
    EXPECT_EQ(stored.value("menuKeystrokeType").toLongLong(), 4);
    EXPECT_TRUE(stored.value("menuKeystrokeUseShift").toBool());
    EXPECT_TRUE(stored.value("menuKeystrokeUseOption").toBool());
    EXPECT_FALSE(stored.value("menuKeystrokeUseControl").toBool());
}

} // namespace
} // namespace xtension::test
