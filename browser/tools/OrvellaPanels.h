#pragma once

// The XTensions' tool panel area: a matrix of five cells above a panel area of fixed height
// below the list and the grid. Choosing a cell opens the area on that panel; choosing the cell
// of the panel that is open, or the area's close button, closes the area again. The panels are
// the tool panels the session made, in the XTensions' order, and the options as the fifth.
//
// The XTensions' panel index (cell, page, "currentPanel"): 0 open with, 1 search, 2 relink,
// 3 rename, 4 options. At most one of the flags "openWithOn", "searchOn", "linkOn", "renameOn",
// "optionsOn" is on, and the area is open exactly while one is.

#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/Panels.h"

#include <QObject>

#include <array>
#include <optional>

struct BrowserActions;
class MainWindow;
class QAbstractButton;
class QButtonGroup;
class QTabWidget;
class QToolButton;

namespace xtension {

enum class XTPanel : qint64 { OpenWith = 0, Search = 1, Relink = 2, Rename = 3, Options = 4 };
inline constexpr std::size_t kXTPanelCount = 5;
inline constexpr std::array<XTPanel, kXTPanelCount> kXTPanels { XTPanel::OpenWith, XTPanel::Search,
    XTPanel::Relink, XTPanel::Rename, XTPanel::Options };

// The area's height in points: the list and the grid give it up while it is open.
inline constexpr int kPanelAreaHeight = 281;

// The panel of an index; none outside 0 to 4.
std::optional<XTPanel> XTPanelFromIndex(qint64 index);
const QString& XTPanelFlagKey(XTPanel panel);
// The browser's tool panel shown as that panel; none for the options.
std::optional<ToolPanel> ToolPanelOf(XTPanel panel);

class OrvellaPanels : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // Moves the session's panel view below the list and the grid, with the options panel as
    // its fifth page; the browser's tools area beside the list and its toolbar item are not
    // shown.
    OrvellaPanels(MainWindow& mainWindow, Panels& panels, QWidget& optionsPanel,
        const BrowserActions& actions, QObject* parent = nullptr);

    // Answers the panels group of the actions in the XTensions' indexes.
    void registerActions(BrowserActions& actions);

    // The cell of that index selected alone; -1 selects none.
    void setPanelMatrixSelection(qint64 index);
    // No cell selected and every panel flag off.
    void resetPanelButtons();
    bool isPanelOpen() const;
    // Shows or hides the area; the list and the grid take the rest of the height. The
    // animation is not made.
    void openOrClosePanelArea(bool open, bool animate);
    void panelMatrixAction(qint64 cell);
    // The entry of the panel "currentPanel" names, which closes it.
    void closePanelButtonAction();
    // Start-up: the tab of "currentPanel"; the area closed without a panel flag on, else open
    // with the cell of "currentPanel" selected.
    void setInitialPanelStatus();
    // Selects the page of that index; nothing outside 0 to 4.
    void setPanel(qint64 index);

    // A panel's entry: with its flag on the area closes and every flag and cell is cleared;
    // otherwise it becomes the one panel on, the area opens when none was open, its cell is
    // selected and a tool's panel is brought up to date.
    void handleClickOnPanel(XTPanel panel);
    // The preferences command: opens the options panel, or switches to it in the open area.
    void preferencesMenuAction();

    QWidget* panelArea() const { return panelArea_; }
    QTabWidget* panelView() const { return panelView_; }
    QToolButton* matrixCell(XTPanel panel) const { return cells_[std::size_t(panel)]; }
    QAbstractButton* closePanelButton() const;

private:
    void buildPanelArea();
    void showCellImages();

    MainWindow& mainWindow_;
    QWidget& optionsPanel_;
    const BrowserActions& actions_;
    QWidget* panelArea_ = nullptr;
    QTabWidget* panelView_ = nullptr;
    QButtonGroup* matrix_ = nullptr;
    std::array<QToolButton*, kXTPanelCount> cells_ {};
    QToolButton* closeButton_ = nullptr;
};

} // namespace xtension
