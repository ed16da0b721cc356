#pragma once

// The tools area beside the picture list: four tool panels on a tab view, chosen with four
// image buttons, and the toolbar item that shows or hides the whole area. The tool entries
// (HandleClickOnSearchButton …) open a panel and mark it as the live one.

#include "browser/core/SharedInstance.h"
#include "browser/prefs/GlobalsAccess.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>

struct BrowserActions;
class QAction;
class QTabWidget;
class QToolButton;
class QWidget;

// Panel index = tab index of the panel view = value of "currentPanel".
enum class ToolPanel : qint64 { Search = 0, OpenWith = 1, Relink = 2, Rename = 3 };
inline constexpr std::size_t kToolPanelCount = 4;
inline constexpr std::array<ToolPanel, kToolPanelCount> kToolPanels { ToolPanel::Search,
    ToolPanel::OpenWith, ToolPanel::Relink, ToolPanel::Rename };

// The tools area is this wide; hiding it gives the width to the list.
inline constexpr int kToolsAreaWidth = 298;

inline const QString kShowToolsKey = QStringLiteral("showTools");
inline const QString kCurrentPanelKey = QStringLiteral("currentPanel");

// The panel a stored "currentPanel" names; none for anything but 0 to 3.
std::optional<ToolPanel> ToolPanelFromStoredValue(const QVariant& currentPanel);

// What a tool's entry stores: its index as "currentPanel", its own flag on and the three
// others off.
QVariantMap ToolPanelPreferences(ToolPanel panel);

// The images of the four buttons, in panel order: the chosen panel's on, the others off.
std::array<QString, kToolPanelCount> ToolButtonImageNames(std::optional<ToolPanel> chosen);
// The toolbar item's image: "toolbox_selected" while the tools are shown.
QString ToolsToolbarImageName(bool toolsShown);

class Panels : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // Fills toolsView with the panel buttons and the panel view, and takes over the toolbar
    // item. The window's layout gives the list the tools area's width while it is hidden.
    Panels(QWidget& toolsView, QAction& toolsToolbarItem, const BrowserActions& actions,
        QObject* parent = nullptr);

    // The one the session installed; nullptr while there is none.
    static Panels* sharedPanelsInstance() { return SharedInstance<Panels>::get(); }

    void registerActions(BrowserActions& actions);

    // Start-up: the tools area as "showTools" says, then the stored panel, if any, opened.
    void setInitialPanelStatus();
    // Selects that tab of the panel view; nothing for an index outside 0 to 3.
    void setPanel(qint64 index);

    // A panel button: its image on, the others off, then the tool's entry.
    void toolButtonAction(ToolPanel panel);
    // The toolbar item: "showTools" flipped, the tools area shown or hidden, the table reloaded.
    void toolsButtonAction();

    QTabWidget* panelView() const { return panelView_; }
    // The pages without their titles and margins, for a panel area that names its panels in
    // buttons of its own and has little room.
    void hidePageTitles();
    // The tool's controls take their place on the panel's page, below its title.
    void setPanelContent(ToolPanel panel, QWidget* content);
    // A deliverable's own form of the tool's controls in the place of those set before, which
    // are hidden.
    void replacePanelContent(ToolPanel panel, QWidget* content);
    QToolButton* toolButton(ToolPanel panel) const;
    QWidget* toolsView() const { return &toolsView_; }
    QAction* toolsToolbarItem() const { return &toolsToolbarItem_; }
    // The image each control shows now.
    const QString& toolButtonImageName(ToolPanel panel) const;
    const QString& toolsToolbarImageName() const { return toolbarImageName_; }

private:
    void buildToolsView();
    void showToolButtonImages(std::optional<ToolPanel> chosen);
    void showToolsArea(bool shown);
    void setToolbarImage(bool toolsShown);

    QWidget& toolsView_;
    QAction& toolsToolbarItem_;
    const BrowserActions& actions_;
    QTabWidget* panelView_ = nullptr;
    std::array<QToolButton*, kToolPanelCount> toolButtons_ {};
    std::array<QString, kToolPanelCount> toolButtonImageNames_ {};
    QString toolbarImageName_;
};

// The tools' entries, run by the panel buttons and the menu: the panel's index stored, its
// tab selected, its flag set and the others cleared, then the panel refreshed.
void HandleClickOnSearchButton();
void HandleClickOnOpenWithButton();
void HandleClickOnLinkButton();
void HandleClickOnRenameButton();
void HandleClickOnToolButton(ToolPanel panel);
// The tool's panel brought up to date, as its entry does once it is shown.
void RefreshToolPanel(ToolPanel panel);
