// Every panel of the XTension's panel area is fully usable at the window's default size: no
// control is drawn smaller than it needs, whichever rename rule shows. Screenshots of each.
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/rename/RenamePanel.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/views/MainWindow.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// The controls on the page that are shown but drawn lower than they need (a list lower than a
// few rows): they cannot be used.
QStringList squashedControls(const QWidget& page)
{
    QStringList squashed;
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool isControl = qobject_cast<const QAbstractButton*>(control)
            || qobject_cast<const QComboBox*>(control) || qobject_cast<const QLineEdit*>(control)
            || qobject_cast<const QAbstractSpinBox*>(control)
            || qobject_cast<const QAbstractItemView*>(control)
            || (label && !label->text().isEmpty());
        // A header's own minimum is that of any scroll area, not the row it is.
        if (!isControl || qobject_cast<const QHeaderView*>(control) || !control->isVisibleTo(&page))
            continue;
        const int needed = control->minimumSizeHint().height();
        if (control->height() < needed)
            squashed << QStringLiteral("%1 \"%2\" %3 high, needs %4")
                            .arg(QString::fromLatin1(control->metaObject()->className()),
                                label ? label->text() : control->objectName(),
                                QString::number(control->height()), QString::number(needed));
    }
    return squashed;
}

void saveScreenshot(MainWindow& window, const char* what)
{
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().toImage().save(screenshotPath(QString::fromLatin1(what))));
}

TEST(XTensionPanels, EveryPanelIsFullyUsableAtTheDefaultWindowSize)
{
    HostedXTension hosted;
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        const struct {
            XTPanel panel;
            const char* screenshot;
        } panels[] = {
            { XTPanel::OpenWith, "open-with" },
            { XTPanel::Search, "search" },
            { XTPanel::Relink, "relink" },
            { XTPanel::Rename, "rename" },
            { XTPanel::Options, "options-default-size" },
        };
        for (const auto& p : panels) {
            SCOPED_TRACE(p.screenshot);
            nib.panels().handleClickOnPanel(p.panel);
            ASSERT_TRUE(nib.panels().isPanelOpen());
            saveScreenshot(window, p.screenshot);
            QWidget* page = nib.panels().panelView()->currentWidget();
            EXPECT_EQ(squashedControls(*page), QStringList());
        }

        // The rename panel with each rule: every pictures, a condition on the name, and on
        // the selection (no phrase), its components showing custom texts and serials.
        ASSERT_TRUE(nib.session().renameTable());
        RenamePanel& rename = nib.session().renameTable()->panel();
        nib.panels().handleClickOnPanel(XTPanel::Rename);

        const struct {
            int renameType;
            int subject;
            const char* screenshot;
        } rules[] = {
            { 0, 0, "rename-all" },
            { 1, 0, "rename-if-name" },
            { 1, 1, "rename-if-selected" },
        };
        for (const auto& r : rules) {
            SCOPED_TRACE(r.screenshot);
            rename.renameTypeMatrix()->button(r.renameType)->click();
            rename.ifPopUp1()->setCurrentIndex(r.subject);
            emit rename.ifPopUp1()->activated(r.subject);
            saveScreenshot(window, r.screenshot);
            EXPECT_EQ(squashedControls(*nib.panels().panelView()->currentWidget()), QStringList());
            if (r.renameType == 1 && r.subject == 0) {
                EXPECT_TRUE(rename.ifPopUp2()->isVisibleTo(&window));
                EXPECT_TRUE(rename.ifEditTextField()->isVisibleTo(&window));
            }
        }
    });
}

} // namespace
} // namespace xtension::test
