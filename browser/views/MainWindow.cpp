/*
 * Builds the main window's widgets and passes its window events on as signals; it holds no picture
 * data and connects none of its controls. The constructor stacks a top bar over a split view,
 * whose left side holds the information panel and whose right side holds the search field, the
 * list or grid, the tools and the view controls. The widgets are kept in members for other code to
 * fill, connect and show. Each overridden event handler also calls the base class, so Qt's own
 * handling still runs.
 */
#include "browser/views/MainWindow.h"

#include "browser/views/GridGeometry.h"
#include "browser/views/ListHeader.h"
#include "browser/views/PictureGridView.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kDocumentsPopUpIconSize = 20;
constexpr int kPictureInfoInitialWidth = 294;
constexpr int kListAndToolsInitialWidth = 804;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Every widget gets a parent, here or through its layout, and the parent deletes it; the
    // members are plain pointers that must not be deleted separately.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(makeTopBar());

    mainSplitView_ = new QSplitter(Qt::Horizontal, content);
    // Neither side can be dragged shut, so the information panel and the list stay reachable.
    mainSplitView_->setChildrenCollapsible(false);
    mainSplitView_->addWidget(makePictureInfoSubview());
    mainSplitView_->addWidget(makeListAndToolsSubview());
    // Sizes go by position, so both sides must have been added. If they do not add up to the
    // splitter's width, Qt shares the difference out in proportion.
    mainSplitView_->setSizes({ kPictureInfoInitialWidth, kListAndToolsInitialWidth });
    // The stretch gives the split view the extra height, while the top bar keeps its own.
    layout->addWidget(mainSplitView_, 1);

    setCentralWidget(content);

    toolbar_ = addToolBar(tr("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolsToolbarItem_ = toolbar_->addAction(tr("Tools"));
    toolsToolbarItem_->setCheckable(true);
}

QWidget* MainWindow::makeTopBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);

    documentsPopUp_ = new QComboBox(bar);
    documentsPopUp_->setIconSize({ kDocumentsPopUpIconSize, kDocumentsPopUpIconSize });
    documentsPopUp_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectPopUp_ = new QComboBox(bar);
    reloadPictureListButton_ = new QPushButton(tr("Reload"), bar);
    pictureCountTextField_ = new QLabel(bar);
    resetWindowSizeButton_ = new QPushButton(tr("Reset Window Size"), bar);
    doneButton_ = new QPushButton(tr("Done"), bar);

    layout->addWidget(documentsPopUp_);
    layout->addWidget(selectPopUp_);
    layout->addWidget(reloadPictureListButton_);
    // This stretch and the equal one after the count share the free width, which puts the count
    // midway between the left and right groups of controls.
    layout->addStretch(1);
    layout->addWidget(pictureCountTextField_);
    layout->addStretch(1);
    layout->addWidget(resetWindowSizeButton_);
    layout->addWidget(doneButton_);
    return bar;
}

QWidget* MainWindow::makePictureInfoSubview()
{
    pictureInfoSplitViewSubview_ = new QWidget(this);
    auto* layout = new QVBoxLayout(pictureInfoSplitViewSubview_);
    // Left empty here: it is a container for the panel's contents.
    pictureInfoToolsView_ = new QWidget(pictureInfoSplitViewSubview_);
    // The information panel stays centred whatever the width of its side and takes its
    // height.
    layout->addWidget(pictureInfoToolsView_, 1, Qt::AlignHCenter);
    return pictureInfoSplitViewSubview_;
}

QWidget* MainWindow::makeListAndToolsSubview()
{
    listAndToolsSplitViewSubview_ = new QWidget(this);
    auto* layout = new QVBoxLayout(listAndToolsSplitViewSubview_);

    findInListTextField_ = new QLineEdit(listAndToolsSplitViewSubview_);
    findInListTextField_->setClearButtonEnabled(true);
    layout->addWidget(findInListTextField_);

    noDocumentInfoTextField_ = new QLabel(listAndToolsSplitViewSubview_);
    noDocumentInfoTextField_->setAlignment(Qt::AlignCenter);
    noDocumentInfoTextField_->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the list moves up until this message is
    // shown. The grid, the tools, the panel area and the progress bars start hidden for the same
    // reason.
    noDocumentInfoTextField_->hide();
    layout->addWidget(noDocumentInfoTextField_);

    auto* viewsAndTools = new QHBoxLayout;
    listTableView_ = new QTableView(listAndToolsSplitViewSubview_);
    listHeader_ = new ListHeader(listTableView_);
    // The table's default header is replaced, so header settings belong on listHeader_ and must
    // not be made on the table's header before this line.
    listTableView_->setHorizontalHeader(listHeader_);
    listTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listTableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listTableView_->setShowGrid(false);
    listTableView_->setWordWrap(false);
    listTableView_->setContextMenuPolicy(Qt::CustomContextMenu);
    listTableView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listTableView_->verticalHeader()->hide();
    // Fixed rows cannot be dragged to another height; the row height is left to the program.
    listTableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the style's minimum row height, which could otherwise hold small row sizes above the
    // size asked for.
    listTableView_->verticalHeader()->setMinimumSectionSize(1);
    viewsAndTools->addWidget(listTableView_, 1);
    gridTableView_ = new PictureGridView(listAndToolsSplitViewSubview_);
    gridTableView_->hide();
    // List and grid share one row with equal stretch. With one of them hidden the other takes the
    // whole width; with both visible they would split it, so showing one means hiding the other.
    viewsAndTools->addWidget(gridTableView_, 1);
    toolsView_ = new QWidget(listAndToolsSplitViewSubview_);
    // GridAvailableWidth subtracts this same constant while the tools are shown, so a different
    // width here would upset the number of thumbnails per row.
    toolsView_->setFixedWidth(int(kToolsPanelWidth));
    toolsView_->hide();
    viewsAndTools->addWidget(toolsView_);
    layout->addLayout(viewsAndTools, 1);
    panelAreaView_ = new QWidget(listAndToolsSplitViewSubview_);
    panelAreaView_->hide();
    layout->addWidget(panelAreaView_);
    layout->addWidget(makeViewControls(listAndToolsSplitViewSubview_));

    auto* progressRow = new QHBoxLayout;
    progressBar_ = new QProgressBar(listAndToolsSplitViewSubview_);
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    spinningIndicator_ = new QProgressBar(listAndToolsSplitViewSubview_);
    spinningIndicator_->setRange(0, 0); // busy
    spinningIndicator_->setTextVisible(false);
    spinningIndicator_->setMaximumWidth(48);
    spinningIndicator_->hide();
    // The progress bar takes the free width, and the busy indicator beside it stays at most 48
    // wide.
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(spinningIndicator_);
    layout->addLayout(progressRow);
    return listAndToolsSplitViewSubview_;
}

// The button's position in the titles is also its id in the group: 0 is the list and 1 the grid.
// Reordering the titles would change what code reading the ids gets.
QWidget* MainWindow::makeViewControls(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    viewMatrix_ = new QButtonGroup(bar);
    // Checking one button unchecks the other, so there is one current view.
    viewMatrix_->setExclusive(true);
    const QString titles[] = { tr("List"), tr("Grid") };
    for (int cell = 0; cell < 2; ++cell) {
        auto* button = new QToolButton(bar);
        button->setText(titles[cell]);
        button->setCheckable(true);
        viewMatrix_->addButton(button, cell);
        layout->addWidget(button);
    }
    // Matches the starting state, in which the list is visible and the grid hidden. The button
    // does not switch the views by itself; code that handles the group's signals has to.
    viewMatrix_->button(0)->setChecked(true);
    layout->addStretch(1);
    rowSizeSlider_ = new QSlider(Qt::Horizontal, bar);
    rowSizeSlider_->setFixedWidth(140);
    rowSizeSlider_->setToolTip(tr("Row size"));
    layout->addWidget(rowSizeSlider_);
    return bar;
}

bool MainWindow::event(QEvent* event)
{
    // Tells listeners before the base class handles the activation, then passes the event on so
    // that it is not swallowed.
    if (event->type() == QEvent::WindowActivate)
        emit windowDidBecomeKey();
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Sent before the base class handles the close, while the window and its widgets still exist
    // for a slot to read.
    emit windowWillClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // The window already has its new size when this event arrives, so a slot can work out the grid
    // from the current width.
    QMainWindow::resizeEvent(event);
    emit windowDidResize();
}

// The event carries the old state and the window already has the new one, so comparing their full
// screen flags finds the switch. Going from maximised to full screen compares false with true and
// emits; going from normal to maximised compares false with false and stays silent. The type is
// tested first because the cast is valid for that event type alone.
void MainWindow::changeEvent(QEvent* event)
{
    // Only a change into or out of full screen (not a maximising, say).
    if (event->type() == QEvent::WindowStateChange
        && static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowFullScreen)
            != isFullScreen())
        emit windowFullScreenChanged(isFullScreen());
    QMainWindow::changeEvent(event);
}
