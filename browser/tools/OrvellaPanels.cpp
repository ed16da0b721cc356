/*
 * Moves the session's panel view into an area that opens under a row of checkable cells, and keeps
 * that area, the cells and the stored flags in step. Cell clicks, the close button and the
 * registered menu commands all lead to handleClickOnPanel, which decides between closing,
 * switching and opening. The flags in the globals decide whether the area counts as open; the
 * widgets are made to follow them. Cell indexes and tab indexes are different numberings, and
 * pageOf converts between them.
 */
#include "browser/tools/OrvellaPanels.h"

#include "browser/core/BrowserActions.h"
#include "browser/views/MainWindow.h"
#include "platform/appkit/MenuTitles.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace xtension {

namespace {

// Ties a cell to its stored flag, its images, its title and, where there is one, the tool panel
// whose page it shows.
struct XTPanelDescription {
    QString flagKey;
    QString imageStem; // "<stem>_on" / "<stem>_off" in the XTension's bundle
    QString title;
    std::optional<ToolPanel> tool;
};

// The rows are looked up by the enum's value, so they must stay in the order of XTPanel. The
// titles are translated once, on the first call.
const XTPanelDescription& describe(XTPanel panel)
{
    static const std::array<XTPanelDescription, kXTPanelCount> descriptions { {
        { QStringLiteral("openWithOn"), QStringLiteral("export"), QObject::tr("Open & Export"),
            ToolPanel::OpenWith },
        { QStringLiteral("searchOn"), QStringLiteral("search"), QObject::tr("Search"),
            ToolPanel::Search },
        { QStringLiteral("linkOn"), QStringLiteral("relink"), QObject::tr("Relink"),
            ToolPanel::Relink },
        { QStringLiteral("renameOn"), QStringLiteral("rename"), QObject::tr("Rename"),
            ToolPanel::Rename },
        { QStringLiteral("optionsOn"), QStringLiteral("options"), QObject::tr("Options"),
            std::nullopt },
    } };
    return descriptions[std::size_t(panel)];
}

// The page of the panel view: the tool panels keep the session's pages, the options come
// after them.
int pageOf(XTPanel panel)
{
    // The tool's own value is its tab index, whatever the cell's index is. Options has no tool and
    // gets kToolPanelCount, the first index after the tool pages.
    const std::optional<ToolPanel> tool = describe(panel).tool;
    return tool ? int(*tool) : int(kToolPanelCount);
}

constexpr int kCellIconSize = 32;

} // namespace

std::optional<XTPanel> XTPanelFromIndex(qint64 index)
{
    if (index < 0 || index >= qint64(kXTPanelCount))
        return std::nullopt;
    return XTPanel(index);
}

const QString& XTPanelFlagKey(XTPanel panel)
{
    return describe(panel).flagKey;
}

std::optional<ToolPanel> ToolPanelOf(XTPanel panel)
{
    return describe(panel).tool;
}

OrvellaPanels::OrvellaPanels(MainWindow& mainWindow, Panels& panels, QWidget& optionsPanel,
    const BrowserActions& actions, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , optionsPanel_(optionsPanel)
    , actions_(actions)
    , panelView_(panels.panelView())
{
    // The matrix names the panels, and the area has little room.
    panels.hidePageTitles();
    // Needs panelView_, which the initializer list has already taken from the panels.
    buildPanelArea();
    // The matrix takes the place of the tools area and its toolbar item.
    mainWindow_.toolsView()->hide();
    panels.toolsToolbarItem()->setVisible(false);
    mainWindow_.toolbar()->hide();
}

void OrvellaPanels::buildPanelArea()
{
    // The matrix stays above the area, which opens and closes below it.
    QWidget* listSide = mainWindow_.panelAreaView()->parentWidget();
    auto* matrixRow = new QWidget(listSide);
    auto* cellRow = new QHBoxLayout(matrixRow);
    cellRow->setContentsMargins(0, 0, 0, 0);
    matrix_ = new QButtonGroup(matrixRow);
    // No cell is selected while the area is closed.
    matrix_->setExclusive(false);
    for (XTPanel panel : kXTPanels) {
        auto* cell = new QToolButton(matrixRow);
        cell->setText(appkit::literalTitle(describe(panel).title));
        cell->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        cell->setIconSize({ kCellIconSize, kCellIconSize });
        cell->setCheckable(true);
        cell->setAutoRaise(true);
        // The button id is the panel's index, so idClicked delivers a value that panelMatrixAction
        // can use directly.
        matrix_->addButton(cell, int(panel));
        cells_[std::size_t(panel)] = cell;
        cellRow->addWidget(cell);
    }
    cellRow->addStretch(1);
    connect(matrix_, &QButtonGroup::idClicked, this,
        [this](int cell) { panelMatrixAction(qint64(cell)); });
    // At the end of the matrix's row, shown while the area is open: the area's height is the
    // panels'.
    closeButton_ = new QToolButton(matrixRow);
    closeButton_->setText(tr("Close"));
    closeButton_->setAutoRaise(true);
    connect(closeButton_, &QToolButton::clicked, this, &OrvellaPanels::closePanelButtonAction);
    cellRow->addWidget(closeButton_);

    panelArea_ = mainWindow_.panelAreaView();
    panelArea_->setFixedHeight(kPanelAreaHeight);
    // Inserting at the area's own index pushes the area one place down, which puts the row
    // directly above it.
    if (auto* column = qobject_cast<QBoxLayout*>(listSide->layout()))
        column->insertWidget(column->indexOf(panelArea_), matrixRow);
    auto* layout = new QVBoxLayout(panelArea_);
    layout->setContentsMargins(0, 0, 0, 0);
    panelView_->setParent(panelArea_);
    // Appended after the session's pages, which is what makes pageOf right for the options.
    panelView_->addTab(&optionsPanel_, describe(XTPanel::Options).title);
    layout->addWidget(panelView_, 1);
    // Reads every entry of cells_, so it comes after the loop that fills them.
    showCellImages();
}

// Assigns over entries that Panels::registerActions also sets, so for the same actions object this
// has to run second. The lambdas hold this object's pointer and must not be called after it is
// destroyed.
void OrvellaPanels::registerActions(BrowserActions& actions)
{
    PanelActions& panels = actions.panels;
    panels.setInitialPanelStatus = [this] { setInitialPanelStatus(); };
    panels.setPanel = [this](qint64 index) { setPanel(index); };
    panels.toolButtonAction = [this](qint64 index) { panelMatrixAction(index); };
    // The tools area stays hidden here, so there is nothing for this entry to toggle.
    panels.toolsButtonAction = nullptr;
    // The menu's commands are the cells' entries: they toggle their panel as a click does.
    panels.toolPanelMenuSelection = [this](qint64 tool) {
        // The menu passes a ToolPanel value, not a cell index, so the cell is found through its
        // tool: ToolPanel::Search leads to XTPanel::Search. Options never matches, as it has no
        // tool.
        for (XTPanel panel : kXTPanels) {
            if (ToolPanelOf(panel) && qint64(*ToolPanelOf(panel)) == tool)
                handleClickOnPanel(panel);
        }
    };
    // Goes through the same toggle as a click, so the command closes the area when the options are
    // already open.
    actions.options.preferencesMenuAction = [this] { handleClickOnPanel(XTPanel::Options); };
}

QAbstractButton* OrvellaPanels::closePanelButton() const
{
    return closeButton_;
}

// setChecked does not emit idClicked, so selecting a cell from code does not come back as a click.
// An index of no panel, such as -1, unchecks them all.
void OrvellaPanels::setPanelMatrixSelection(qint64 index)
{
    for (XTPanel panel : kXTPanels)
        cells_[std::size_t(panel)]->setChecked(qint64(panel) == index);
    // The images depend on the checked states, so they are renewed after the last one is set.
    showCellImages();
}

void OrvellaPanels::showCellImages()
{
    for (XTPanel panel : kXTPanels) {
        QToolButton* cell = cells_[std::size_t(panel)];
        const QString name = describe(panel).imageStem
            + (cell->isChecked() ? QStringLiteral("_on") : QStringLiteral("_off"));
        const QString path = actions_.system.pathForResource(name, QStringLiteral("png"));
        cell->setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    }
}

// Leaves "currentPanel" as it is, so the last panel used is still known after closing.
void OrvellaPanels::resetPanelButtons()
{
    setPanelMatrixSelection(-1);
    for (XTPanel panel : kXTPanels)
        setGlobal(false, XTPanelFlagKey(panel));
}

// Asks the stored flags, not the widget's visibility, so it can be used before the area has been
// shown or hidden to match.
bool OrvellaPanels::isPanelOpen() const
{
    for (XTPanel panel : kXTPanels) {
        if (getGlobal(XTPanelFlagKey(panel)).toBool())
            return true;
    }
    return false;
}

void OrvellaPanels::openOrClosePanelArea(bool open, bool)
{
    panelArea_->setVisible(open);
    closeButton_->setVisible(open);
    // The list's height has just changed, so the reload comes after the visibility calls.
    actions_.list.reloadPictureTable();
}

void OrvellaPanels::panelMatrixAction(qint64 cell)
{
    if (const std::optional<XTPanel> panel = XTPanelFromIndex(cell))
        handleClickOnPanel(*panel);
}

void OrvellaPanels::closePanelButtonAction()
{
    // Acts as a second click on the open panel's cell. This relies on "currentPanel" naming the
    // panel whose flag is on, as handleClickOnPanel leaves it.
    panelMatrixAction(getGlobal(kCurrentPanelKey).toLongLong());
}

void OrvellaPanels::setInitialPanelStatus()
{
    // An unset value converts to 0, which selects the open-with panel's page; a number outside the
    // cells gives none and leaves the page alone.
    const std::optional<XTPanel> current
        = XTPanelFromIndex(getGlobal(kCurrentPanelKey).toLongLong());
    if (current)
        setPanel(qint64(*current));
    if (!isPanelOpen()) {
        openOrClosePanelArea(false, false);
        setPanelMatrixSelection(-1);
        return;
    }
    openOrClosePanelArea(true, false);
    setPanelMatrixSelection(current ? qint64(*current) : -1);
}

void OrvellaPanels::setPanel(qint64 index)
{
    if (const std::optional<XTPanel> panel = XTPanelFromIndex(index))
        panelView_->setCurrentIndex(pageOf(*panel));
}

// The one place that toggles. With search open, a click on rename stores 3 as "currentPanel",
// shows its page, leaves only "renameOn" on, keeps the area open and selects cell 3. A second
// click finds "renameOn" set and closes everything.
void OrvellaPanels::handleClickOnPanel(XTPanel panel)
{
    // Read before any flag changes; afterwards it would be true for every panel being opened.
    const bool wasOpen = isPanelOpen();
    setGlobal(qint64(panel), kCurrentPanelKey);
    setPanel(qint64(panel));
    if (getGlobal(XTPanelFlagKey(panel)).toBool()) {
        setGlobal(false, XTPanelFlagKey(panel));
        openOrClosePanelArea(false, true);
        // Also unchecks the clicked cell, whose checked state Qt has already flipped by the time
        // the click arrives.
        resetPanelButtons();
        return;
    }
    for (XTPanel each : kXTPanels)
        setGlobal(each == panel, XTPanelFlagKey(each));
    // Switching between panels leaves the area's height alone, so the list is not reloaded.
    if (!wasOpen)
        openOrClosePanelArea(true, true);
    setPanelMatrixSelection(-1);
    setPanelMatrixSelection(qint64(panel));
    // Runs once the flags and the page are set; the options have no tool to refresh.
    if (const std::optional<ToolPanel> tool = ToolPanelOf(panel))
        RefreshToolPanel(*tool);
}

void OrvellaPanels::preferencesMenuAction()
{
    if (!isPanelOpen()) {
        handleClickOnPanel(XTPanel::Options);
        return;
    }
    // The area is already visible, so only flags, cell and page change. Clearing everything first
    // keeps the options' flag, set last, the only one on.
    resetPanelButtons();
    setGlobal(qint64(XTPanel::Options), kCurrentPanelKey);
    setPanelMatrixSelection(qint64(XTPanel::Options));
    setPanel(qint64(XTPanel::Options));
    setGlobal(true, XTPanelFlagKey(XTPanel::Options));
}

} // namespace xtension
