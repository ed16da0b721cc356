/*
 * Builds the tools area, a row of buttons above a tab widget with hidden tabs, and carries a
 * choice of panel through to the stored preferences, the visible page and the tool's own refresh
 * action. A button click sets the images in the Panels object and then calls the free function
 * HandleClickOnToolButton, which does the rest without needing that object. Showing or hiding the
 * whole area is a separate state under its own key. Pages, buttons and image names are all indexed
 * by the ToolPanel value, so their orders must agree.
 */
#include "browser/tools/Panels.h"

#include "browser/core/BrowserActions.h"
#include "browser/prefs/Globals.h"
#include "platform/appkit/MenuTitles.h"
#include "platform/workspace/Bundle.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The refresh member picks an action out of a ToolActions instead of storing one, so the static
// table always reaches the action installed at the time of the call.
struct ToolPanelDescription {
    QString flagKey;
    QString imageStem; // "<stem>_on" / "<stem>_off"
    QString buttonTitle;
    QString panelTitle;
    const Action<void()>& (*refresh)(const ToolActions& tools);
};

// Rows are found by the enum's value and must keep its order. The table is built on the first
// call, so a translator installed later does not change the titles.
const ToolPanelDescription& describe(ToolPanel panel)
{
    static const std::array<ToolPanelDescription, kToolPanelCount> descriptions { {
        { QStringLiteral("searchOn"), QStringLiteral("search"), QObject::tr("Search"),
            QObject::tr("Search for Missing Pictures"),
            [](const ToolActions& tools) -> const Action<void()>& {
                return tools.search.updateFindButtons;
            } },
        { QStringLiteral("openWithOn"), QStringLiteral("export"), QObject::tr("Open & Export"),
            QObject::tr("Open With and Export"),
            [](const ToolActions& tools) -> const Action<void()>& {
                return tools.openExport.updateOpenWithPanel;
            } },
        { QStringLiteral("linkOn"), QStringLiteral("relink"), QObject::tr("Relink"),
            QObject::tr("Relink and Update"),
            [](const ToolActions& tools) -> const Action<void()>& {
                return tools.links.updateLinkPanelControls;
            } },
        { QStringLiteral("renameOn"), QStringLiteral("rename"), QObject::tr("Rename"),
            QObject::tr("Rename Pictures"),
            [](const ToolActions& tools) -> const Action<void()>& {
                return tools.rename.handleRenamePanelLoadControls;
            } },
    } };
    return descriptions[std::size_t(panel)];
}

// An image of the application bundle's resources; a null icon outside a bundle.
QIcon bundleImage(const QString& name)
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const QString path = bundle ? bundle->pathForResource(name, QStringLiteral("png")) : QString();
    return path.isEmpty() ? QIcon() : QIcon(path);
}

constexpr int kToolButtonIconSize = 32;

} // namespace

// Accepts whatever the preferences hold: a number or a numeric string such as "2" passes, while an
// unset value, other text or an index past the last panel gives none.
std::optional<ToolPanel> ToolPanelFromStoredValue(const QVariant& currentPanel)
{
    bool ok = false;
    const qint64 index = currentPanel.toLongLong(&ok);
    if (!ok || index < 0 || index >= qint64(kToolPanelCount))
        return std::nullopt;
    return ToolPanel(index);
}

// Writes a value for every flag, not just the chosen one, so storing the map also turns off the
// previous panel. For Relink, "linkOn" is true and the other three are false.
QVariantMap ToolPanelPreferences(ToolPanel panel)
{
    QVariantMap preferences { { kCurrentPanelKey, QVariant(qint64(panel)) } };
    for (ToolPanel each : kToolPanels)
        preferences.insert(describe(each).flagKey, each == panel);
    return preferences;
}

// With no panel chosen the comparison is false for each entry, and all names end in "_off".
std::array<QString, kToolPanelCount> ToolButtonImageNames(std::optional<ToolPanel> chosen)
{
    std::array<QString, kToolPanelCount> names;
    for (ToolPanel each : kToolPanels)
        names[std::size_t(each)] = describe(each).imageStem
            + (each == chosen ? QStringLiteral("_on") : QStringLiteral("_off"));
    return names;
}

QString ToolsToolbarImageName(bool toolsShown)
{
    return toolsShown ? QStringLiteral("toolbox_selected") : QStringLiteral("toolbox");
}

Panels::Panels(
    QWidget& toolsView, QAction& toolsToolbarItem, const BrowserActions& actions, QObject* parent)
    : QObject(parent)
    , toolsView_(toolsView)
    , toolsToolbarItem_(toolsToolbarItem)
    , actions_(actions)
{
    // Creates the buttons and pages that the other methods use without a null check, so it comes
    // before anything can trigger them.
    buildToolsView();
    connect(&toolsToolbarItem_, &QAction::triggered, this, &Panels::toolsButtonAction);
}

void Panels::registerActions(BrowserActions& actions)
{
    PanelActions& panels = actions.panels;
    panels.setInitialPanelStatus = [this] { setInitialPanelStatus(); };
    panels.setPanel = [this](qint64 index) { setPanel(index); };
    // An index outside the tool panels is dropped here, before it can reach an array lookup.
    panels.toolButtonAction = [this](qint64 panel) {
        if (const std::optional<ToolPanel> chosen = ToolPanelFromStoredValue(panel))
            toolButtonAction(*chosen);
    };
    panels.toolsButtonAction = [this] { toolsButtonAction(); };
    panels.toolPanelMenuSelection = [this](qint64 panel) {
        const std::optional<ToolPanel> chosen = ToolPanelFromStoredValue(panel);
        if (!chosen)
            return;
        // The tools area is shown first when it is hidden.
        if (!getGlobal(kShowToolsKey).toBool())
            toolsButtonAction();
        // Runs whether or not the area had to be shown, so the command never hides the area: it
        // ends with the chosen panel in view.
        toolButtonAction(*chosen);
    };
}

void Panels::buildToolsView()
{
    toolsView_.setFixedWidth(kToolsAreaWidth);
    auto* layout = new QVBoxLayout(&toolsView_);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* buttonRow = new QHBoxLayout;
    for (ToolPanel panel : kToolPanels) {
        auto* button = new QToolButton(&toolsView_);
        // A button takes "&" for a mnemonic; the title shows it as it is.
        button->setText(QString(describe(panel).buttonTitle).replace(u'&', QStringLiteral("&&")));
        button->setToolTip(describe(panel).panelTitle);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize({ kToolButtonIconSize, kToolButtonIconSize });
        button->setAutoRaise(true);
        // The panel is captured by value, as the loop variable changes with each button.
        connect(button, &QToolButton::clicked, this, [this, panel] { toolButtonAction(panel); });
        toolButtons_[std::size_t(panel)] = button;
        buttonRow->addWidget(button);
    }
    layout->addLayout(buttonRow);

    // The buttons choose the panel: the tabs themselves are not shown.
    panelView_ = new QTabWidget(&toolsView_);
    panelView_->tabBar()->hide();
    // Later code finds a page with widget(int(panel)), so kToolPanels has to list the panels in
    // the order of their values.
    for (ToolPanel panel : kToolPanels) {
        auto* page = new QWidget(panelView_);
        auto* pageLayout = new QVBoxLayout(page);
        auto* title = new QLabel(describe(panel).panelTitle, page);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        pageLayout->addWidget(title);
        // Holds the title at the top of an empty page, and is the item that setPanelContent takes
        // out.
        pageLayout->addStretch(1);
        panelView_->addTab(page, appkit::literalTitle(describe(panel).panelTitle));
    }
    layout->addWidget(panelView_, 1);

    showToolButtonImages(std::nullopt);
    // isHidden tells whether the view itself was hidden. isVisible would also be false while its
    // window has not been shown yet.
    setToolbarImage(!toolsView_.isHidden());
}

// Titles are hidden, not removed, so the item positions the content methods count on stay the
// same.
void Panels::hidePageTitles()
{
    for (ToolPanel panel : kToolPanels) {
        QLayout* layout = panelView_->widget(int(panel))->layout();
        layout->setContentsMargins(0, 0, 0, 0);
        // The title is the page's first item.
        if (QWidget* title = layout->itemAt(0)->widget())
            title->hide();
    }
}

// Meant for the first content of a page, while the stretch is still the last item. takeAt hands
// that item over, so it has to be deleted here; the new content then gets the remaining height.
void Panels::setPanelContent(ToolPanel panel, QWidget* content)
{
    QWidget* page = panelView_->widget(int(panel));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // The page's last item is the stretch that kept its title at the top.
    delete layout->takeAt(layout->count() - 1);
    layout->addWidget(content, 1);
}

void Panels::replacePanelContent(ToolPanel panel, QWidget* content)
{
    QWidget* page = panelView_->widget(int(panel));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // The earlier content is only hidden and stays in the layout, where a hidden widget takes no
    // room. If the last item is still the stretch, widget() is null and nothing is hidden.
    if (QWidget* before = layout->itemAt(layout->count() - 1)->widget())
        before->hide();
    layout->addWidget(content, 1);
}

QToolButton* Panels::toolButton(ToolPanel panel) const
{
    return toolButtons_[std::size_t(panel)];
}

const QString& Panels::toolButtonImageName(ToolPanel panel) const
{
    return toolButtonImageNames_[std::size_t(panel)];
}

// Shows the area as stored without writing the setting back. A valid stored panel then goes
// through the same path as a click, which also refreshes its tool; without one, the buttons keep
// their "_off" images.
void Panels::setInitialPanelStatus()
{
    showToolsArea(getGlobal(kShowToolsKey).toBool());

    if (const std::optional<ToolPanel> panel
        = ToolPanelFromStoredValue(getGlobal(kCurrentPanelKey))) {
        setPanel(qint64(*panel));
        toolButtonAction(*panel);
    }
}

// Changes the page only; button images and preferences belong to toolButtonAction.
void Panels::setPanel(qint64 index)
{
    if (index >= 0 && index < qint64(kToolPanelCount))
        panelView_->setCurrentIndex(int(index));
}

void Panels::toolButtonAction(ToolPanel panel)
{
    showToolButtonImages(panel);
    HandleClickOnToolButton(panel);
}

void Panels::showToolButtonImages(std::optional<ToolPanel> chosen)
{
    // The names are kept beside the icons so toolButtonImageName can answer even when no image
    // file was found.
    toolButtonImageNames_ = ToolButtonImageNames(chosen);
    for (ToolPanel each : kToolPanels)
        toolButtons_[std::size_t(each)]->setIcon(
            bundleImage(toolButtonImageNames_[std::size_t(each)]));
}

// Flips the stored setting first, then makes the view follow it. The list is reloaded last, once
// the tools area has taken or given back its width.
void Panels::toolsButtonAction()
{
    const bool shown = !getGlobal(kShowToolsKey).toBool();
    setGlobal(shown, kShowToolsKey);
    showToolsArea(shown);
    actions_.list.reloadPictureTable();
}

void Panels::showToolsArea(bool shown)
{
    setToolbarImage(shown);
    toolsView_.setVisible(shown);
}

void Panels::setToolbarImage(bool toolsShown)
{
    toolbarImageName_ = ToolsToolbarImageName(toolsShown);
    toolsToolbarItem_.setIcon(bundleImage(toolbarImageName_));
}

// Choosing the panel that is already current stores the same values and refreshes it again;
// nothing closes here. The refresh comes last, so the tool's action finds the new preferences in
// place.
void HandleClickOnToolButton(ToolPanel panel)
{
    const QVariantMap preferences = ToolPanelPreferences(panel);
    for (auto it = preferences.begin(); it != preferences.end(); ++it)
        Globals::setPreferenceValue(it.key(), it.value());
    SetPanel(qint64(panel));
    RefreshToolPanel(panel);
}

void RefreshToolPanel(ToolPanel panel)
{
    // The first call selects the action from the installed set and the second pair of parentheses
    // runs it.
    describe(panel).refresh(InstalledBrowserActions().tools)();
}

// This and the next three give callers without a Panels object a fixed panel each; they store,
// select and refresh but leave the button images alone.
void HandleClickOnSearchButton()
{
    HandleClickOnToolButton(ToolPanel::Search);
}

void HandleClickOnOpenWithButton()
{
    HandleClickOnToolButton(ToolPanel::OpenWith);
}

void HandleClickOnLinkButton()
{
    HandleClickOnToolButton(ToolPanel::Relink);
}

void HandleClickOnRenameButton()
{
    HandleClickOnToolButton(ToolPanel::Rename);
}
