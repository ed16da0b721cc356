/*
 * Builds the browser window's widgets and turns window events into signals, without any picture
 * logic of its own. The constructor stacks a top bar over a splitter with the picture info on the
 * left and the list on the right. Each make method creates its widgets, stores them in members and
 * returns the container for the constructor to place. Other code, such as TableController, then
 * fills and connects these widgets.
 */
#include "browser/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kDocumentsPopUpIconSize = 20;
constexpr int kPictureInfoInitialWidth = 294;
constexpr int kListAndToolsInitialWidth = 804;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(makeTopBar());

    mainSplitView_ = new QSplitter(Qt::Horizontal, content);
    // Dragging the handle can then never shrink a side to nothing.
    mainSplitView_->setChildrenCollapsible(false);
    mainSplitView_->addWidget(makePictureInfoSubview());
    mainSplitView_->addWidget(makeListAndToolsSubview());
    // The splitter shares out its real width in this proportion, so the two numbers act as a ratio
    // when the window is not exactly that wide.
    mainSplitView_->setSizes({ kPictureInfoInitialWidth, kListAndToolsInitialWidth });
    layout->addWidget(mainSplitView_, 1);

    setCentralWidget(content);
}

QWidget* MainWindow::makeTopBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);

    documentsPopUp_ = new QComboBox(bar);
    documentsPopUp_->setIconSize({ kDocumentsPopUpIconSize, kDocumentsPopUpIconSize });
    // The pop-up's size follows its entries as they change after the window is built.
    documentsPopUp_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectPopUp_ = new QComboBox(bar);
    reloadPictureListButton_ = new QPushButton(tr("Reload"), bar);
    pictureCountTextField_ = new QLabel(bar);
    resetWindowSizeButton_ = new QPushButton(tr("Reset Window Size"), bar);
    doneButton_ = new QPushButton(tr("Done"), bar);

    layout->addWidget(documentsPopUp_);
    layout->addWidget(selectPopUp_);
    layout->addWidget(reloadPictureListButton_);
    // This stretch and the equal one after the label share the free width, which keeps the count
    // in the middle of the gap between the two groups of controls.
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
    pictureInfoToolsView_ = new QWidget(pictureInfoSplitViewSubview_);
    // The tools stay centred whatever the width of their side.
    layout->addWidget(pictureInfoToolsView_, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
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
    // A hidden widget takes no room in the layout, so the table has the full height until this
    // label is shown.
    noDocumentInfoTextField_->hide();
    layout->addWidget(noDocumentInfoTextField_);

    listTableView_ = new QTableView(listAndToolsSplitViewSubview_);
    // selectedRows(), which TableController reads, reports a row only when all its columns are
    // selected, so clicks must select whole rows.
    listTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listTableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listTableView_->verticalHeader()->hide();
    listTableView_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(listTableView_, 1);

    auto* progressRow = new QHBoxLayout;
    progressBar_ = new QProgressBar(listAndToolsSplitViewSubview_);
    progressBar_->setTextVisible(false);
    // Both indicators start hidden, and the controller shows them when there is work to report.
    progressBar_->hide();
    spinningIndicator_ = new QProgressBar(listAndToolsSplitViewSubview_);
    spinningIndicator_->setRange(0, 0); // busy
    spinningIndicator_->setTextVisible(false);
    spinningIndicator_->setMaximumWidth(48);
    spinningIndicator_->hide();
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(spinningIndicator_);
    layout->addLayout(progressRow);
    return listAndToolsSplitViewSubview_;
}

bool MainWindow::event(QEvent* event)
{
    // The event still goes on to the base class, so listening for activation changes nothing in
    // its handling.
    if (event->type() == QEvent::WindowActivate)
        emit windowDidBecomeKey();
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Emitted before the base class accepts the close, while the window and its widgets can still
    // be read.
    emit windowWillClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // This also follows resizes made by code and the first showing, not just the user's dragging.
    emit windowDidResize();
}

void MainWindow::changeEvent(QEvent* event)
{
    // Minimising and maximising arrive here too, so receivers get the present state rather than a
    // change: maximising an ordinary window emits false.
    if (event->type() == QEvent::WindowStateChange)
        emit windowFullScreenChanged(isFullScreen());
    QMainWindow::changeEvent(event);
}
