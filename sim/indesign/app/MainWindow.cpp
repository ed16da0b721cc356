/*
 * Shows the application model in two lists and passes the user's actions back to it. The model is
 * the only source of truth: an action changes the model, shows its error or clears the last one,
 * and the lists are then rebuilt by refresh(), which also runs on a timer and on request. Signals
 * are blocked, or refreshing_ is set, while widgets are filled, so that a rebuild is not mistaken
 * for a user's action. Rows double as indexes into the model, both for documents and for graphics.
 */
#include "sim/indesign/app/MainWindow.h"

#include "sim/indesign/events/DocumentOrder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sim::indesign {

namespace {

// A link status on show can lag behind the disk by about this long.
constexpr int kPollMilliseconds = 2000;

// A graphic without a link and one whose link says noLink read the same. The switch has no
// default, so a compiler can warn about a status it does not list.
QString statusText(const GraphicProperties& properties)
{
    if (!properties.link)
        return QStringLiteral("No disk file");
    switch (properties.link->status) {
    case LinkStatus::normal:
        return QStringLiteral("OK");
    case LinkStatus::outOfDate:
        return QStringLiteral("Modified");
    case LinkStatus::missing:
        return QStringLiteral("Missing");
    case LinkStatus::embedded:
        return QStringLiteral("Embedded");
    case LinkStatus::noLink:
        break;
    }
    return QStringLiteral("No disk file");
}

// The file name of a link wins over the graphic's own name: a link to "/art/logo.tif" shows as
// "logo.tif".
QString graphicName(const Graphic& graphic)
{
    if (graphic.link)
        return QFileInfo(graphic.link->path).fileName();
    return graphic.name.isEmpty() ? QStringLiteral("(no name)") : graphic.name;
}

// A page or master spread the document does not hold ends at "?" instead of reading past a list.
// Spreads count from 0 in the model and from 1 on screen, so index 0 gives "Pasteboard of spread
// 1"; a page with prefix "A" and name "3" gives "Page A3".
QString placementText(const Document& document, const Placement& placement)
{
    switch (placement.kind) {
    case PlacementKind::page:
        if (const Page* page = document.pageAt(placement.index))
            return QStringLiteral("Page %1%2").arg(page->sectionPrefix, page->name);
        break;
    case PlacementKind::pasteboard:
        return QStringLiteral("Pasteboard of spread %1").arg(placement.index + 1);
    case PlacementKind::masterSpread:
        if (placement.index >= 0 && placement.index < document.masterSpreads.size())
            return document.masterSpreads[placement.index].name;
        break;
    }
    return QStringLiteral("?");
}

} // namespace

// The widgets start without a parent; the layouts installed on this window give them one, so Qt
// deletes them with it. The window keeps a reference to app and reads it on each poll, so app must
// outlive it.
MainWindow::MainWindow(Application& app, const QString& title)
    : app_(app)
    , documents_(new QListWidget)
    , graphics_(new QTableWidget(0, 5))
    , modalSwitch_(new QCheckBox(QStringLiteral("Show modal dialog")))
    , message_(new QLabel)
    , closeButton_(new QPushButton(QStringLiteral("Close")))
    , frontButton_(new QPushButton(QStringLiteral("Bring to Front")))
{
    setWindowTitle(title);
    documents_->setObjectName(QStringLiteral("documents"));
    graphics_->setObjectName(QStringLiteral("graphics"));
    modalSwitch_->setObjectName(QStringLiteral("modalSwitch"));
    message_->setObjectName(QStringLiteral("message"));
    closeButton_->setObjectName(QStringLiteral("closeDocument"));
    frontButton_->setObjectName(QStringLiteral("bringToFront"));
    message_->setWordWrap(true);

    graphics_->setHorizontalHeaderLabels({ QStringLiteral("Id"), QStringLiteral("Picture"),
        QStringLiteral("Status"), QStringLiteral("Placed on"), QStringLiteral("Layer") });
    graphics_->setSelectionBehavior(QAbstractItemView::SelectRows);
    graphics_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    graphics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    graphics_->verticalHeader()->hide();
    graphics_->horizontalHeader()->setStretchLastSection(true);

    auto* openButton = new QPushButton(QStringLiteral("Open…"));
    openButton->setObjectName(QStringLiteral("openDocument"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(closeButton_);
    buttons->addWidget(frontButton_);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Documents")));
    left->addWidget(documents_);
    left->addLayout(buttons);
    left->addWidget(modalSwitch_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Graphics of the front document")));
    right->addWidget(graphics_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(message_);
    resize(900, 480);

    connect(openButton, &QPushButton::clicked, this, &MainWindow::openDocument);
    connect(closeButton_, &QPushButton::clicked, this, &MainWindow::closeChosenDocument);
    connect(frontButton_, &QPushButton::clicked, this, &MainWindow::bringChosenDocumentToFront);
    connect(modalSwitch_, &QCheckBox::toggled, this, &MainWindow::setModalDialogShown);
    // Runs for a choice by the user; refresh() blocks this signal and sets the buttons itself.
    connect(documents_, &QListWidget::currentRowChanged, this, [this] {
        closeButton_->setEnabled(chosenDocument());
        frontButton_->setEnabled(chosenDocument());
    });
    connect(graphics_, &QTableWidget::itemSelectionChanged, this, &MainWindow::takeSelection);

    refreshSoon_.setSingleShot(true);
    connect(&refreshSoon_, &QTimer::timeout, this, &MainWindow::refresh);
    connect(&poll_, &QTimer::timeout, this, &MainWindow::refresh);
    poll_.start(kPollMilliseconds);
    refresh();
}

void MainWindow::scheduleRefresh()
{
    // Starting a running timer again replaces its pending shot, so three calls before the event
    // loop turns lead to one refresh. The refresh never runs inside the caller, which may still be
    // changing the model.
    refreshSoon_.start(0);
}

// Rebuilds both lists from nothing, then puts the chosen document back by its path and the
// selected graphics from the model. With no document open the table stays empty.
void MainWindow::refresh()
{
    refreshing_ = true;
    // The path is kept rather than the row, because rows shift: a document brought to the front
    // moves from row 2 to row 0, say. A path that is no longer open matches nothing, and the
    // choice is dropped.
    const QString chosenPath
        = documents_->currentItem() ? documents_->currentItem()->toolTip() : QString();
    {
        const QSignalBlocker blocker(documents_);
        documents_->clear();
        for (const QString& path : app_.documentPaths()) {
            auto* item = new QListWidgetItem(QFileInfo(path).fileName(), documents_);
            item->setToolTip(path);
            if (path == chosenPath)
                documents_->setCurrentItem(item);
        }
    }
    closeButton_->setEnabled(chosenDocument());
    frontButton_->setEnabled(chosenDocument());

    const QSignalBlocker blocker(graphics_);
    graphics_->clearContents();
    graphics_->setRowCount(0);
    Result<OpenDocument*> front = app_.documentAt(0);
    if (front) {
        const OpenDocument& open = *front.value();
        const QList<GraphicProperties> all = app_.allGraphicProperties(open);
        graphics_->setRowCount(int(all.size()));
        // Properties and graphics are paired by index, so allGraphicProperties() has to answer in
        // the order of the document's graphics. takeSelection() relies on the same order to get
        // from a row to its graphic, so the table must not be sorted.
        for (int row = 0; row < all.size(); ++row) {
            const Graphic& graphic = open.document.graphics[row];
            const QString cells[]
                = { QString::number(graphic.id), graphicName(graphic), statusText(all[row]),
                      placementText(open.document, graphic.placement), graphic.placement.layer };
            for (int column = 0; column < 5; ++column)
                graphics_->setItem(row, column, new QTableWidgetItem(cells[column]));
            // Select adds the row to those already selected; a flag that clears first would leave
            // only the last one.
            if (open.selection.contains(graphic.id))
                graphics_->selectionModel()->select(graphics_->model()->index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    refreshing_ = false;
    // Signals of the switch are left on here: when the model's modal state was changed elsewhere,
    // setChecked() runs setModalDialogShown(), which opens or closes the dialog to match.
    if (modalSwitch_->isChecked() != app_.isModalDialogOpen())
        modalSwitch_->setChecked(app_.isModalDialogOpen());
}

void MainWindow::showMessage(const QString& text)
{
    message_->setText(text);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::openDocument()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Document"),
        QString(), QStringLiteral("Documents (*.indd *.json);;All files (*)"));
    // The path is empty when the user cancels; the last message then stays.
    if (path.isEmpty())
        return;
    const Result<OpenDocument*> opened = app_.open(path);
    showMessage(opened ? QString() : opened.error().message);
    refresh();
}

void MainWindow::closeChosenDocument()
{
    OpenDocument* document = chosenDocument();
    if (!document)
        return;
    const Status closed = closeDocument(app_, document);
    showMessage(closed ? QString() : closed.error().message);
    refresh();
}

void MainWindow::bringChosenDocumentToFront()
{
    OpenDocument* document = chosenDocument();
    if (!document)
        return;
    const Status brought = bringDocumentToFront(app_, document);
    showMessage(brought ? QString() : brought.error().message);
    refresh();
}

// Reached from the user's click and from refresh() through the switch. When switched off with a
// dialog open, close() leads to the finished handler below, which sets the same state again and
// changes nothing more.
void MainWindow::setModalDialogShown(bool shown)
{
    app_.setModalDialogOpen(shown);
    if (!shown) {
        if (modalDialog_)
            modalDialog_->close();
        return;
    }
    if (modalDialog_)
        return;
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("modalDialog"));
    dialog->setWindowTitle(QStringLiteral("Modal Dialog"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(QStringLiteral("A modal dialog is open.")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Covers each way the dialog can end, its button, the Escape key or the switch. The blocker
    // keeps unticking the switch from calling setModalDialogShown() again.
    connect(dialog, &QDialog::finished, this, [this] {
        app_.setModalDialogOpen(false);
        const QSignalBlocker blocker(modalSwitch_);
        modalSwitch_->setChecked(false);
    });
    // The dialog deletes itself on close, and the QPointer then turns null, so a later call makes
    // a new one.
    modalDialog_ = dialog;
    // open() returns at once, where exec() would hold the caller, possibly refresh(), in a nested
    // event loop.
    dialog->open();
}

void MainWindow::takeSelection()
{
    Result<OpenDocument*> front = app_.documentAt(0);
    if (refreshing_ || !front)
        return;
    QList<int> rows;
    for (const QModelIndex& index : graphics_->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() promises no order; sorted, rows 4 and 1 give the ids of graphics 1 and 4, in
    // table order.
    std::sort(rows.begin(), rows.end());
    QList<GraphicId> ids;
    for (int row : rows)
        ids << front.value()->document.graphics[row].id;
    const Status selected = app_.select(*front.value(), ids);
    showMessage(selected ? QString() : selected.error().message);
}

// The row serves as the index in the model, so documentPaths() and documentAt() must agree on the
// order. An index the model refuses reads as no choice.
OpenDocument* MainWindow::chosenDocument()
{
    const int row = documents_->currentRow();
    if (row < 0)
        return nullptr;
    Result<OpenDocument*> document = app_.documentAt(row);
    return document ? document.value() : nullptr;
}

} // namespace sim::indesign
