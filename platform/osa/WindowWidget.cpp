#include "platform/osa/WindowWidget.h"

#include "platform/osa/DataRowsModel.h"
#include "platform/osa/ViewWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace osa {
namespace {

constexpr ViewChange kEveryChange[] = {
    ViewChange::Bounds,
    ViewChange::Visible,
    ViewChange::Enabled,
    ViewChange::Title,
    ViewChange::Contents,
    ViewChange::Image,
    ViewChange::Animation,
    ViewChange::CurrentItem,
};

Qt::Alignment alignmentOf(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The rows as ranges of whole rows of the model.
QItemSelection rowRanges(const QAbstractItemModel& model, const std::vector<int>& rows)
{
    QItemSelection selection;
    const int lastColumn = std::max(0, model.columnCount() - 1);
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] + 1)
            ++j;
        selection.select(model.index(rows[i], 0), model.index(rows[j - 1], lastColumn));
        i = j;
    }
    return selection;
}

std::vector<int> selectedRowsOf(const QItemSelectionModel& selection)
{
    std::vector<int> rows;
    for (const QModelIndex& index : selection.selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

// The pull-down's menu holds its items after the title, one action each, in order; an
// action's item number is its place in the menu plus 2. Actions are kept and only what differs
// is set: a script that empties the menu and makes the same items again changes nothing shown.
void syncPullDown(QPushButton& button, PopUpButton& popUp)
{
    button.setText(popUp.shownTitle());
    QMenu& menu = *button.menu();
    QList<QAction*> actions = menu.actions();
    const qsizetype wanted = std::max(0, popUp.itemCount() - 1);
    if (actions.size() > wanted)
        qDeleteAll(actions.mid(wanted));
    for (qsizetype i = actions.size(); i < wanted; ++i) {
        auto* action = new QAction(&menu);
        QObject::connect(action, &QAction::triggered, &menu,
            [&menu, &popUp, action] { popUp.userChoose(int(menu.actions().indexOf(action)) + 2); });
        menu.addAction(action);
        actions.append(action);
    }
    for (qsizetype i = 0; i < wanted; ++i) {
        const MenuItem& item = popUp.items()[std::size_t(i + 1)];
        QAction* action = actions[i];
        action->setSeparator(item.separator);
        action->setEnabled(item.enabled);
        action->setText(item.separator ? QString() : item.title);
    }
}

void fillPopUp(QComboBox& combo, const PopUpButton& popUp, int index, int count)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    for (int i = index; i < index + count; ++i) {
        const MenuItem& item = popUp.items()[std::size_t(i)];
        if (item.separator) {
            combo.insertSeparator(i);
        } else {
            combo.insertItem(i, item.title);
            model->item(i)->setEnabled(item.enabled);
        }
    }
}

} // namespace

WindowWidget::WindowWidget(Window& window, QWidget* parent)
    : QWidget(parent)
    , window_(window)
{
    widgets_.insert(&window, this);
    setWindowTitle(window.title());
    setMinimumSize(window.defaultWidth(), window.defaultHeight());
    resize(window.bounds().width(), window.bounds().height());
    for (const auto& child : window.children())
        build(*child, this);
    window_.addObserver(this);
}

WindowWidget::~WindowWidget()
{
    window_.removeObserver(this);
}

// What is held back for the end of the scripts is shown before the window is drawn, so that
// it is drawn once, with the rest.
bool WindowWidget::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) {
        showPendingSelections();
        showPendingMenus();
    }
    return QWidget::event(event);
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!resizing_)
        window_.userResize(event->size().width(), event->size().height());
}

void WindowWidget::build(View& view, QWidget* parent)
{
    QWidget* widget = makeWidget(view, parent);
    widgets_.insert(&view, widget);
    for (const ViewChange change : kEveryChange)
        present(view, change);
    connectInput(view, widget);
    if (view.kind() == ViewKind::Box) {
        for (const auto& child : view.children())
            build(*child, widget);
    }
}

QWidget* WindowWidget::makeWidget(View& view, QWidget* parent)
{
    switch (view.kind()) {
    case ViewKind::Box:
        return new FramedBox(parent);
    case ViewKind::TextField: {
        const auto& field = static_cast<TextField&>(view);
        if (field.isEditable()) {
            auto* edit = new QLineEdit(parent);
            edit->setAlignment(alignmentOf(field.alignment()) | Qt::AlignVCenter);
            return edit;
        }
        auto* label = new ElidedLabel(parent);
        label->setAlignment(alignmentOf(field.alignment()));
        return label;
    }
    case ViewKind::Button:
        if (static_cast<Button&>(view).style() == ButtonStyle::CheckBox)
            return new QCheckBox(parent);
        return new PushButton(parent);
    case ViewKind::PopUpButton: {
        auto& popUp = static_cast<PopUpButton&>(view);
        if (popUp.pullsDown()) {
            auto* button = new PushButton(parent);
            button->setMenu(new QMenu(button));
            button->setText(popUp.shownTitle());
            syncPullDown(*button, popUp);
            connect(button->menu(), &QMenu::aboutToShow, button, [this] { showPendingMenus(); });
            return button;
        }
        auto* combo = new PopUpBox(parent);
        fillPopUp(*combo, popUp, 0, popUp.itemCount());
        return combo;
    }
    case ViewKind::ProgressIndicator: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ViewKind::ImageView:
        return new ImageFrame(parent);
    case ViewKind::ScrollView:
        return makeTable(static_cast<ScrollView&>(view), parent);
    case ViewKind::Window:
    case ViewKind::TableView:
        break;
    }
    return new QWidget(parent);
}

QWidget* WindowWidget::makeTable(ScrollView& scroll, QWidget* parent)
{
    auto* widget = new QTableView(parent);
    const auto found = std::ranges::find_if(
        scroll.children(), [](const auto& child) { return child->kind() == ViewKind::TableView; });
    if (found == scroll.children().end())
        return widget;
    auto& table = static_cast<TableView&>(**found);
    auto* model = new DataRowsModel(table, widget);
    widget->setModel(model);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->setSelectionMode(table.allowsMultipleSelection() ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setWordWrap(false);
    widget->setShowGrid(false);
    widget->setAlternatingRowColors(true);
    widget->setTextElideMode(Qt::ElideMiddle);
    widget->verticalHeader()->hide();
    widget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    widget->verticalHeader()->setDefaultSectionSize(widget->fontMetrics().height() + 4);
    widget->horizontalHeader()->setHighlightSections(false);
    // The header shows no selection: given the table's, it would draw itself again whole at
    // every change of the rows selected (a row spans every section).
    widget->horizontalHeader()->setSelectionModel(
        new QItemSelectionModel(model, widget->horizontalHeader()));
    widget->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < table.columnCount(); ++column)
        widget->setColumnWidth(column, table.columns()[std::size_t(column)].width);
    widgets_.insert(&table, widget);
    tables_.insert(&table, Table { widget, model, {}, false });
    showSelection(table);

    connect(
        widget->selectionModel(), &QItemSelectionModel::selectionChanged, widget, [this, &table] {
            Table& shown = tables_[&table];
            if (shown.applying)
                return;
            shown.shownSelection = selectedRowsOf(*shown.widget->selectionModel());
            table.select(shown.shownSelection, false);
        });
    connect(widget->horizontalHeader(), &QHeaderView::sectionClicked, widget,
        [&table](int column) { table.userClickColumn(column); });
    connect(widget, &QTableView::doubleClicked, widget,
        [&table](const QModelIndex& index) { table.userDoubleClick(index.row()); });
    return widget;
}

void WindowWidget::connectInput(View& view, QWidget* widget)
{
    switch (view.kind()) {
    case ViewKind::TextField:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            auto& field = static_cast<TextField&>(view);
            connect(edit, &QLineEdit::textEdited, edit,
                [&field](const QString& text) { field.userEdit(text); });
            connect(edit, &QLineEdit::editingFinished, edit, [&field] { field.userEndEditing(); });
        }
        break;
    case ViewKind::Button:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, widget,
            [&view] { static_cast<Button&>(view).userPress(); });
        break;
    case ViewKind::PopUpButton:
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            connect(combo, &QComboBox::activated, combo,
                [&view](int index) { static_cast<PopUpButton&>(view).userChoose(index + 1); });
        }
        break;
    default:
        break;
    }
}

void WindowWidget::present(View& view, ViewChange change)
{
    QWidget* widget = widgets_.value(&view);
    if (!widget)
        return;
    if (view.kind() == ViewKind::Window) {
        if (change == ViewChange::Title) {
            setWindowTitle(window_.title());
        } else if (change == ViewChange::Visible) {
            // A window the script side opens and closes, as a dialog.
            setVisible(view.isVisible());
        } else if (change == ViewChange::Bounds
            && size() != QSize(view.bounds().width(), view.bounds().height())) {
            resizing_ = true;
            resize(view.bounds().width(), view.bounds().height());
            resizing_ = false;
        }
        return;
    }
    const QSignalBlocker quiet(widget);
    switch (change) {
    case ViewChange::Bounds:
        if (view.kind() != ViewKind::TableView) {
            const Bounds& b = view.bounds();
            widget->setGeometry(b.left, b.top, b.width(), b.height());
        }
        return;
    case ViewChange::Visible:
        if (view.isVisible())
            showHeldText(view, widget);
        widget->setVisible(view.isVisible());
        return;
    case ViewChange::Enabled:
        widget->setEnabled(view.isEnabled());
        return;
    default:
        break;
    }
    switch (view.kind()) {
    case ViewKind::Box:
        if (change == ViewChange::Title)
            static_cast<QGroupBox*>(widget)->setTitle(static_cast<Box&>(view).title());
        break;
    case ViewKind::TextField:
        if (change == ViewChange::Contents) {
            const QString& contents = static_cast<TextField&>(view).contents();
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                // A hidden field's text is laid out and announced when it is shown: the
                // information panel fills its hidden name field at every selection.
                if (view.isVisible())
                    showHeldText(view, edit);
            } else {
                static_cast<ElidedLabel*>(widget)->setText(contents);
            }
        }
        break;
    case ViewKind::Button: {
        auto& button = static_cast<Button&>(view);
        auto* shown = static_cast<QAbstractButton*>(widget);
        if (change == ViewChange::Title)
            shown->setText(button.title());
        else if (change == ViewChange::Contents && button.style() == ButtonStyle::CheckBox)
            shown->setChecked(button.state() != 0);
        break;
    }
    case ViewKind::PopUpButton:
        if (change == ViewChange::CurrentItem)
            showMenu(static_cast<PopUpButton&>(view));
        break;
    case ViewKind::ProgressIndicator: {
        auto& indicator = static_cast<ProgressIndicator&>(view);
        auto* bar = static_cast<QProgressBar*>(widget);
        if (indicator.isIndeterminate()) {
            bar->setRange(0, indicator.isAnimating() ? 0 : 1);
            bar->setValue(0);
        } else {
            bar->setRange(int(indicator.minimum()), int(indicator.maximum()));
            bar->setValue(int(indicator.value()));
        }
        break;
    }
    case ViewKind::ImageView:
        if (change == ViewChange::Image)
            static_cast<ImageFrame*>(widget)->setImage(static_cast<ImageView&>(view).image());
        break;
    default:
        break;
    }
}

void WindowWidget::showHeldText(const View& view, QWidget* widget)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit)
        return;
    const QString& contents = static_cast<const TextField&>(view).contents();
    if (edit->text() != contents)
        edit->setText(contents);
}

// What a pop-up shows of its menu beyond the items themselves: a pull-down its title, a
// pop-up its chosen item.
void WindowWidget::showMenu(PopUpButton& popUp)
{
    QWidget* widget = widgets_.value(&popUp);
    const QSignalBlocker quiet(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(popUp.currentItem() - 1);
    else
        static_cast<QPushButton*>(widget)->setText(popUp.shownTitle());
}

void WindowWidget::menuItemsInserted(PopUpButton& popUp, int index, int count)
{
    QWidget* widget = widgets_.value(&popUp);
    const QSignalBlocker quiet(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        fillPopUp(*combo, popUp, index, count);
    else
        menuPending(popUp);
    showMenu(popUp);
}

void WindowWidget::menuItemsRemoved(PopUpButton& popUp, int index, int count)
{
    QWidget* widget = widgets_.value(&popUp);
    const QSignalBlocker quiet(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < count; ++i)
            combo->removeItem(index);
        showMenu(popUp);
    } else {
        // A pull-down emptied is most often filled again by the same script: its title is
        // shown with its items, so one that comes back the same draws nothing again.
        menuPending(popUp);
    }
}

void WindowWidget::menuItemChanged(PopUpButton& popUp, int index)
{
    QWidget* widget = widgets_.value(&popUp);
    const MenuItem& item = popUp.items()[std::size_t(index)];
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const QSignalBlocker quiet(combo);
        combo->setItemText(index, item.title);
        if (QStandardItem* shown = qobject_cast<QStandardItemModel*>(combo->model())->item(index))
            shown->setEnabled(item.enabled);
        return;
    }
    if (index == 0)
        static_cast<QPushButton*>(widget)->setText(popUp.shownTitle());
    else
        menuPending(popUp);
}

// A pull-down's menu is out of sight until it is opened: the changes a script makes to it are
// shown once, when the menu opens, the window is drawn again ("update") or the event loop
// turns, as a table's selection is.
void WindowWidget::menuPending(PopUpButton& popUp)
{
    if (pendingMenus_.contains(&popUp))
        return;
    if (pendingMenus_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { showPendingMenus(); }, Qt::QueuedConnection);
    pendingMenus_.insert(&popUp);
}

void WindowWidget::showPendingMenus()
{
    const QSet<PopUpButton*> pending = std::exchange(pendingMenus_, {});
    for (PopUpButton* popUp : pending)
        syncPullDown(*static_cast<QPushButton*>(widgets_.value(popUp)), *popUp);
}

void WindowWidget::rowsInserted(TableView& table, int first, int count)
{
    forwardRows(table, [&](DataRowsModel& model) { model.rowsInserted(first, count); });
}

void WindowWidget::rowsRemoved(TableView& table, int first, int count)
{
    forwardRows(table, [&](DataRowsModel& model) { model.rowsRemoved(first, count); });
}

// Qt moves a selection with the rows; the rows it shows selected are read back after.
void WindowWidget::forwardRows(TableView& table, const std::function<void(DataRowsModel&)>& change)
{
    if (!tables_.contains(&table))
        return;
    Table& shown = tables_[&table];
    shown.applying = true;
    change(*shown.model);
    shown.applying = false;
    if (!shown.shownSelection.empty())
        shown.shownSelection = selectedRowsOf(*shown.widget->selectionModel());
}

void WindowWidget::rowChanged(TableView& table, int row)
{
    if (tables_.contains(&table))
        tables_[&table].model->rowChanged(row);
}

void WindowWidget::columnTitleChanged(TableView& table, int column)
{
    if (tables_.contains(&table))
        tables_[&table].model->columnTitleChanged(column);
}

// A selection made row by row (a script per row) is shown once, when the changes end: the item
// selection model costs in proportion to the ranges it holds at every change, so showing each
// row's change would cost with the square of the rows. It is shown before the window is drawn
// again ("update") and on the next turn of the event loop, before any input.
void WindowWidget::selectionChanged(TableView& table)
{
    if (!tables_.contains(&table) || tables_[&table].selectionPending)
        return;
    tables_[&table].selectionPending = true;
    QMetaObject::invokeMethod(
        this, [this] { showPendingSelections(); }, Qt::QueuedConnection);
}

void WindowWidget::showPendingSelections()
{
    for (auto shown = tables_.begin(); shown != tables_.end(); ++shown) {
        if (!shown->selectionPending)
            continue;
        shown->selectionPending = false;
        showSelection(*shown.key());
    }
}

// Selects and deselects only the rows that changed since the selection last shown.
void WindowWidget::showSelection(const TableView& table)
{
    Table& shown = tables_[&table];
    const std::vector<int>& now = table.selection();
    if (now == shown.shownSelection)
        return;
    std::vector<int> added;
    std::vector<int> dropped;
    std::ranges::set_difference(now, shown.shownSelection, std::back_inserter(added));
    std::ranges::set_difference(shown.shownSelection, now, std::back_inserter(dropped));
    shown.applying = true;
    QItemSelectionModel* selection = shown.widget->selectionModel();
    if (!dropped.empty())
        selection->select(rowRanges(*shown.model, dropped), QItemSelectionModel::Deselect);
    if (!added.empty())
        selection->select(rowRanges(*shown.model, added), QItemSelectionModel::Select);
    shown.applying = false;
    shown.shownSelection = now;
}

void WindowWidget::scrollRequested(TableView& table, int row)
{
    if (tables_.contains(&table)) {
        const Table& shown = tables_[&table];
        shown.widget->scrollTo(shown.model->index(row, 0));
    }
}

void WindowWidget::viewChanged(View& view, ViewChange change)
{
    present(view, change);
}

void WindowWidget::redrawRequested(View&)
{
    // Every change already marked what it changed for the next paint: only the selections
    // held back for the end of the scripts remain to be shown. Drawing the whole view again
    // would cost a selection change in the panel ten times its own changes.
    showPendingSelections();
    showPendingMenus();
}

} // namespace osa
