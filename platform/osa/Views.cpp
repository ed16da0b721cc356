/*
 * Holds the state of a window's view tree and passes each change on. A setter compares first,
 * stores the new value, tells the window's observers and, while a script's journal records, leaves
 * an undo step. Such a step acts only if the value it would replace is still the one the change
 * set, so later changes survive it. Handlers run with recording switched off. The user… methods
 * stand for input: they go through the same setters or helpers, then run the attached handler.
 * Until a view has been added below a window, observers hear nothing and nothing is recorded.
 */
#include "platform/osa/Views.h"

#include <algorithm>

namespace osa {

// View

View::View(ViewKind kind, QString name)
    : kind_(kind)
    , name_(std::move(name))
{
}

View::~View() = default;

// The view must already lie in a window: the pointer is null until add() has joined its subtree to
// one.
Window& View::window() const
{
    return *window_;
}

// A refused child is destroyed on return, since the parameter owns it. Adding is neither recorded
// nor told to the observers.
View* View::add(std::unique_ptr<View> child)
{
    if (!child->name_.isEmpty() && childrenByName_.contains(child->name_))
        return nullptr;
    View* added = child.get();
    added->parent_ = this;
    // The whole subtree gets the window, not just the child, because a box may have been filled
    // before it was added. If this view has no window yet either, null is passed down and a later
    // add() higher up sets it.
    const std::function<void(View&)> placeIn = [&](View& view) {
        view.window_ = window_;
        for (const auto& inner : view.children_)
            placeIn(*inner);
    };
    placeIn(*added);
    if (!added->name_.isEmpty())
        childrenByName_.insert(added->name_, added);
    children_.push_back(std::move(child));
    return added;
}

void View::notify(ViewChange what)
{
    tellObservers([&](WindowObserver& observer) { observer.viewChanged(*this, what); });
}

// False for a view outside a window and for a window without a journal stack, so record() can be
// called at any time.
bool View::recording() const
{
    return window_ && window_->journals_ && window_->journals_->isRecording();
}

// Called through record() once recording() is true, hence no null checks. The steps hold this
// view's address and references to its members, so they must not be run after the view is gone.
void View::recordStep(std::function<void()> undo)
{
    window_->journals_->record(std::move(undo));
}

void View::runHandler(const std::function<void()>& call)
{
    if (window_ && window_->journals_) {
        // Needs a name: an unnamed temporary would be destroyed before call() ran, and the
        // handler's changes would land in the script's journal.
        const JournalStack::Recording nowhere(*window_->journals_, nullptr);
        call();
    } else {
        call();
    }
}

void View::setBounds(const Bounds& bounds)
{
    if (bounds == bounds_)
        return;
    // One step covers the whole subtree: going back to the old size makes the children follow in
    // reverse, so theirs are not recorded. The undo runs no handlers.
    record([this, old = bounds_, bounds] {
        if (bounds_ == bounds)
            applyBounds(old, false);
    });
    applyBounds(bounds, true);
}

// The new bounds are stored before anyone is told, so observers and handlers read the current
// values. Children follow first, so a boundsChanged handler finds the inner layout finished, and a
// child's handler runs before its container's.
void View::applyBounds(const Bounds& bounds, bool runHandlers)
{
    const int widthChange = bounds.width() - bounds_.width();
    const int heightChange = bounds.height() - bounds_.height();
    bounds_ = bounds;
    notify(ViewChange::Bounds);
    // A mere move leaves the children alone, since their bounds count from the container's corner.
    if (widthChange != 0 || heightChange != 0) {
        for (const auto& child : children_)
            child->followContainer(widthChange, heightChange, runHandlers);
    }
    if (runHandlers && handlers_.boundsChanged)
        runHandler([this] { handlers_.boundsChanged(*this); });
}

namespace {

// Moves the edges of one axis by the container's change, shared equally between a flexible
// margin and a flexible size.
void follow(int change, bool flexibleMargin, bool flexibleSize, int& low, int& high)
{
    if (flexibleMargin && flexibleSize) {
        // The division rounds toward zero and the size takes the odd unit: a change of 5 moves low
        // by 2 and high by 5, so the size grows by 3. A change of -5 moves them by -2 and -5,
        // which restores the edges exactly, as undoing a resize needs.
        low += change / 2;
        high += change;
    } else if (flexibleMargin) {
        low += change;
        high += change;
    } else if (flexibleSize) {
        high += change;
    }
}

} // namespace

// With no flexible part on an axis the view stays where it is. With a flexible left margin, a view
// from 20 to 50 in a container that grows by 10 moves to 30 to 60. Unchanged bounds end the
// descent here.
void View::followContainer(int widthChange, int heightChange, bool runHandlers)
{
    Bounds bounds = bounds_;
    follow(widthChange, autoresize_.left, autoresize_.width, bounds.left, bounds.right);
    follow(heightChange, autoresize_.top, autoresize_.height, bounds.top, bounds.bottom);
    if (!(bounds == bounds_))
        applyBounds(bounds, runHandlers);
}

// Sets this view's own flag only; the children's flags stay as they are.
void View::setVisible(bool visible)
{
    change(visible_, visible, ViewChange::Visible);
}

void View::setEnabled(bool enabled)
{
    change(enabled_, enabled, ViewChange::Enabled);
}

// Changes no state, so there is nothing to undo.
void View::redraw()
{
    tellObservers([&](WindowObserver& observer) { observer.redrawRequested(*this); });
}

// TextField

TextField::TextField(QString name, bool editable, TextAlignment alignment)
    : View(ViewKind::TextField, std::move(name))
    , editable_(editable)
    , alignment_(alignment)
{
}

void TextField::setContents(const QString& contents)
{
    change(contents_, contents, ViewChange::Contents);
}

// Typing counts as an edit even when the text ends up the same, so the flag is set whether or not
// setContents() changed anything.
void TextField::userEdit(const QString& text)
{
    setContents(text);
    edited_ = true;
}

void TextField::userEndEditing()
{
    // The flag is cleared before the handler runs, so a second end of editing, even one from
    // inside the handler, does not run it again.
    if (!std::exchange(edited_, false))
        return;
    if (handlers().editingEnded)
        runHandler([this] { handlers().editingEnded(*this); });
}

// Button

Button::Button(QString name, ButtonStyle style)
    : View(ViewKind::Button, std::move(name))
    , style_(style)
{
}

void Button::setTitle(const QString& title)
{
    change(title_, title, ViewChange::Title);
}

void Button::setState(int state)
{
    // Any nonzero state is stored as 1, so going from 1 to 5 is no change and is not reported.
    change(state_, state != 0 ? 1 : 0, ViewChange::Contents);
}

void Button::userPress()
{
    if (style_ == ButtonStyle::CheckBox)
        setState(state_ == 0 ? 1 : 0);
    if (handlers().action)
        runHandler([this] { handlers().action(*this, 0); });
}

// PopUpButton

PopUpButton::PopUpButton(QString name, bool pullsDown)
    : View(ViewKind::PopUpButton, std::move(name))
    , pullsDown_(pullsDown)
{
}

// Undo steps find items by id because indexes shift as others come and go. Ids are not reused, so
// -1 means the item has been removed since.
int PopUpButton::indexOf(std::uint64_t id) const
{
    for (int i = itemCount() - 1; i >= 0; --i) {
        if (items_[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

// The index must lie between 0 and itemCount().
void PopUpButton::insertAt(int index, MenuItem item)
{
    const std::uint64_t id = item.id = nextId_++;
    items_.insert(items_.begin() + index, std::move(item));
    const int oldCurrent = current_;
    // The chosen number counts from 1 and the index from 0. With item 2 chosen, inserting at index
    // 1 pushes it to 3, while inserting at index 2 leaves it at 2.
    if (current_ > index)
        ++current_;
    else if (current_ == 0 && !pullsDown_ && items_.size() == 1)
        current_ = 1;
    tellObservers([&](WindowObserver& observer) { observer.menuItemsInserted(*this, index, 1); });
    if (current_ != oldCurrent)
        notify(ViewChange::CurrentItem);
    record([this, id] {
        const int at = indexOf(id);
        if (at < 0)
            return;
        items_.erase(items_.begin() + at);
        const int before = current_;
        // Taking back the chosen item leaves none chosen; a chosen item further down moves up by
        // one and stays chosen.
        if (current_ == at + 1)
            current_ = 0;
        else if (current_ > at + 1)
            --current_;
        tellObservers([&](WindowObserver& observer) { observer.menuItemsRemoved(*this, at, 1); });
        if (current_ != before)
            notify(ViewChange::CurrentItem);
    });
}

void PopUpButton::insertItem(int index, const QString& title, bool enabled)
{
    insertAt(std::clamp(index, 0, itemCount()), MenuItem { title, enabled, false, 0 });
}

void PopUpButton::addSeparatorItem()
{
    insertAt(itemCount(), MenuItem { QString(), true, true, 0 });
}

void PopUpButton::removeAllItems()
{
    if (items_.empty())
        return;
    std::vector<MenuItem> removed = std::move(items_);
    items_.clear();
    // Both the list and the choice are reset before observers are told, so none of them sees a
    // chosen number without its item.
    const int oldCurrent = std::exchange(current_, 0);
    const int count = int(removed.size());
    tellObservers([&](WindowObserver& observer) { observer.menuItemsRemoved(*this, 0, count); });
    if (oldCurrent != 0)
        notify(ViewChange::CurrentItem);
    record([this, removed = std::move(removed), oldCurrent] {
        items_.insert(items_.begin(), removed.begin(), removed.end());
        const int added = int(removed.size());
        // Items may have been added since the removal. The old ones go in front of them, so an
        // item chosen meanwhile shifts down and stays chosen; otherwise the old choice returns.
        if (current_ != 0)
            current_ += added;
        else
            current_ = oldCurrent;
        tellObservers(
            [&](WindowObserver& observer) { observer.menuItemsInserted(*this, 0, added); });
        notify(ViewChange::CurrentItem);
    });
}

// The index must be in range. The undo can simply negate the flag, since a change was made only if
// it held the opposite.
void PopUpButton::setItemEnabled(int index, bool enabled)
{
    MenuItem& item = items_[std::size_t(index)];
    if (item.enabled == enabled)
        return;
    item.enabled = enabled;
    tellObservers([&](WindowObserver& observer) { observer.menuItemChanged(*this, index); });
    record([this, id = item.id, enabled] {
        const int at = indexOf(id);
        if (at >= 0 && items_[std::size_t(at)].enabled == enabled) {
            items_[std::size_t(at)].enabled = !enabled;
            tellObservers([&](WindowObserver& observer) { observer.menuItemChanged(*this, at); });
        }
    });
}

void PopUpButton::setItemTitle(int index, const QString& title)
{
    MenuItem& item = items_[std::size_t(index)];
    if (item.title == title)
        return;
    QString old = std::exchange(item.title, title);
    tellObservers([&](WindowObserver& observer) { observer.menuItemChanged(*this, index); });
    record([this, id = item.id, old = std::move(old), title] {
        const int at = indexOf(id);
        if (at >= 0 && items_[std::size_t(at)].title == title) {
            items_[std::size_t(at)].title = old;
            tellObservers([&](WindowObserver& observer) { observer.menuItemChanged(*this, at); });
        }
    });
}

void PopUpButton::setCurrentItem(int number)
{
    // Numbers out of range go to the nearest end: with three items, 7 chooses the third and -1
    // chooses none.
    change(current_, std::clamp(number, 0, itemCount()), ViewChange::CurrentItem);
}

QString PopUpButton::shownTitle() const
{
    if (pullsDown_)
        return items_.empty() ? QString() : items_.front().title;
    return current_ > 0 ? items_[std::size_t(current_ - 1)].title : QString();
}

// Separators and disabled items are ignored. Choosing the item already chosen changes nothing but
// still runs the action handler.
void PopUpButton::userChoose(int number)
{
    if (number < 1 || number > itemCount())
        return;
    const MenuItem& item = items_[std::size_t(number - 1)];
    if (item.separator || !item.enabled)
        return;
    setCurrentItem(number);
    if (handlers().action)
        runHandler([this, number] { handlers().action(*this, number); });
}

// ProgressIndicator

ProgressIndicator::ProgressIndicator(QString name, bool indeterminate)
    : View(ViewKind::ProgressIndicator, std::move(name))
    , indeterminate_(indeterminate)
{
}

// The limits and the value are stored as given, without comparing them, so they can be set in any
// order.
void ProgressIndicator::setMinimum(double minimum)
{
    change(minimum_, minimum, ViewChange::Contents);
}

void ProgressIndicator::setMaximum(double maximum)
{
    change(maximum_, maximum, ViewChange::Contents);
}

void ProgressIndicator::setValue(double value)
{
    change(value_, value, ViewChange::Contents);
}

void ProgressIndicator::start()
{
    change(animating_, true, ViewChange::Animation);
}

void ProgressIndicator::stop()
{
    change(animating_, false, ViewChange::Animation);
}

// ImageView

ImageView::ImageView(QString name)
    : View(ViewKind::ImageView, std::move(name))
{
}

void ImageView::setImage(const QImage& image)
{
    // Compares cache keys, not pixels: a shared copy of the held image is no change, while an
    // equal image built separately is.
    if (image.cacheKey() == image_.cacheKey())
        return;
    QImage old = std::exchange(image_, image);
    record([this, old = std::move(old), key = image.cacheKey()] {
        if (image_.cacheKey() == key) {
            image_ = old;
            notify(ViewChange::Image);
        }
    });
    notify(ViewChange::Image);
}

// Box, ScrollView

Box::Box(QString name)
    : View(ViewKind::Box, std::move(name))
{
}

void Box::setTitle(const QString& title)
{
    change(title_, title, ViewChange::Title);
}

ScrollView::ScrollView(QString name)
    : View(ViewKind::ScrollView, std::move(name))
{
}

// TableView

TableView::TableView(QString name, std::vector<TableColumn> columns, bool multipleSelection)
    : View(ViewKind::TableView, std::move(name))
    , columns_(std::move(columns))
    , multipleSelection_(multipleSelection)
{
}

int TableView::columnNamed(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (columns_[std::size_t(i)].name == name)
            return i;
    }
    return -1;
}

// Columns are fixed at construction, so the undo step can rely on the index where rows need an id.
void TableView::setColumnTitle(int column, const QString& title)
{
    QString& held = columns_[std::size_t(column)].title;
    if (held == title)
        return;
    QString old = std::exchange(held, title);
    tellObservers([&](WindowObserver& observer) { observer.columnTitleChanged(*this, column); });
    record([this, column, old = std::move(old), title] {
        QString& now = columns_[std::size_t(column)].title;
        if (now == title) {
            now = old;
            tellObservers(
                [&](WindowObserver& observer) { observer.columnTitleChanged(*this, column); });
        }
    });
}

int TableView::indexOf(std::uint64_t id) const
{
    for (int i = rowCount() - 1; i >= 0; --i) {
        if (rows_[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

// The row starts with one empty cell per column, which setRowCells() relies on for its length.
void TableView::appendRow()
{
    const std::uint64_t id = nextId_++;
    rows_.push_back(DataRow { QStringList(columnCount()), id });
    const int index = rowCount() - 1;
    tellObservers([&](WindowObserver& observer) { observer.rowsInserted(*this, index, 1); });
    record([this, id] {
        const int at = indexOf(id);
        if (at >= 0)
            removeRowAt(at);
    });
}

void TableView::removeAllRows()
{
    if (rows_.empty())
        return;
    const bool hadSelection = !selection_.empty();
    if (hadSelection) {
        // Recorded before the removal of the rows, so that undoing the latest step first brings
        // the rows back before the selection that points at them. A selection made meanwhile is
        // kept.
        record([this, old = selection_] {
            if (selection_.empty())
                applySelection(old);
        });
        // Cleared while the rows still exist, so observers are not left with selected rows that
        // are gone.
        applySelection({});
    }
    std::vector<DataRow> removed = std::move(rows_);
    rows_.clear();
    const int count = int(removed.size());
    tellObservers([&](WindowObserver& observer) { observer.rowsRemoved(*this, 0, count); });
    record([this, removed = std::move(removed)] { insertRows(0, removed); });
    // The handler runs last, when the table is empty and both steps are recorded.
    if (hadSelection)
        reportSelection();
}

void TableView::insertRows(int index, std::vector<DataRow> rows)
{
    const int count = int(rows.size());
    rows_.insert(rows_.begin() + index, std::make_move_iterator(rows.begin()),
        std::make_move_iterator(rows.end()));
    tellObservers([&](WindowObserver& observer) { observer.rowsInserted(*this, index, count); });
    // Selected rows at or after the insertion point move along with their data: inserting 2 rows
    // at 1 turns the selection 0, 2 into 0, 4. The selection handler is not run, as this serves
    // undoing.
    const auto firstMoved = std::ranges::lower_bound(selection_, index);
    if (firstMoved != selection_.end()) {
        for (auto row = firstMoved; row != selection_.end(); ++row)
            *row += count;
        tellObservers([&](WindowObserver& observer) { observer.selectionChanged(*this); });
    }
}

void TableView::removeRowAt(int index)
{
    rows_.erase(rows_.begin() + index);
    tellObservers([&](WindowObserver& observer) { observer.rowsRemoved(*this, index, 1); });
    const auto first = std::ranges::lower_bound(selection_, index);
    if (first == selection_.end())
        return;
    if (*first == index)
        selection_.erase(first);
    // Searched again because erasing invalidated the iterator. Removing row 1 from the selection
    // 1, 3 leaves 3, which becomes 2.
    for (auto row = std::ranges::lower_bound(selection_, index); row != selection_.end(); ++row)
        --*row;
    tellObservers([&](WindowObserver& observer) { observer.selectionChanged(*this); });
}

// The row must be in range. Surplus cells are dropped and missing ones keep their old text, so the
// row stays one cell per column.
void TableView::setRowCells(int row, const QStringList& cells)
{
    DataRow& held = rows_[std::size_t(row)];
    QStringList updated = held.cells;
    for (qsizetype i = 0; i < cells.size() && i < updated.size(); ++i)
        updated[i] = cells[i];
    if (updated == held.cells)
        return;
    QStringList old = std::exchange(held.cells, updated);
    tellObservers([&](WindowObserver& observer) { observer.rowChanged(*this, row); });
    record([this, id = held.id, old = std::move(old), updated = std::move(updated)] {
        const int at = indexOf(id);
        if (at >= 0 && rows_[std::size_t(at)].cells == updated) {
            rows_[std::size_t(at)].cells = old;
            tellObservers([&](WindowObserver& observer) { observer.rowChanged(*this, at); });
        }
    });
}

void TableView::setCell(int row, int column, const QString& text)
{
    // Passes the cells before the column unchanged and then the new text: for a, b, c and column 1
    // it hands over a, x and the row becomes a, x, c. A column past the last changes nothing.
    QStringList cells = rows_[std::size_t(row)].cells.mid(0, column);
    cells.append(text);
    setRowCells(row, cells);
}

void TableView::applySelection(std::vector<int> rows)
{
    selection_ = std::move(rows);
    tellObservers([&](WindowObserver& observer) { observer.selectionChanged(*this); });
}

void TableView::select(std::vector<int> rows, bool extend)
{
    if (!multipleSelection_ && !rows.empty())
        rows = { rows.back() };
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (extend && multipleSelection_) {
        std::vector<int> merged;
        merged.reserve(selection_.size() + rows.size());
        // The union needs both lists ascending and without duplicates, hence the sort above: 1, 4
        // extended by 4, 2 gives 1, 2, 4. Since selection_ is kept in this order, the comparison
        // below is exact.
        std::ranges::set_union(selection_, rows, std::back_inserter(merged));
        rows = std::move(merged);
    }
    if (rows == selection_)
        return;
    record([this, old = selection_, rows] {
        if (selection_ == rows)
            applySelection(old);
    });
    applySelection(std::move(rows));
    reportSelection();
}

// Converts to the numbering of scripts, so rows 0 and 2 are reported as 1 and 3. An emptied
// selection is reported as an empty list.
void TableView::reportSelection()
{
    if (!handlers().selectionChanged)
        return;
    std::vector<int> numbers(selection_.size());
    std::ranges::transform(selection_, numbers.begin(), [](int row) { return row + 1; });
    runHandler([this, &numbers] { handlers().selectionChanged(*this, numbers); });
}

void TableView::scrollRowToVisible(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    scrolledRow_ = row;
    tellObservers([&](WindowObserver& observer) { observer.scrollRequested(*this, row); });
}

void TableView::userClickColumn(int column)
{
    if (column >= 0 && column < columnCount() && handlers().columnClicked)
        runHandler([this, column] { handlers().columnClicked(*this, column); });
}

void TableView::userDoubleClick(int row)
{
    if (row >= 0 && row < rowCount() && handlers().doubleClicked)
        runHandler([this, row] { handlers().doubleClicked(*this, row); });
}

// Window

Window::Window(QString name, QString title, int width, int height)
    : View(ViewKind::Window, std::move(name))
    , title_(std::move(title))
    , defaultWidth_(width)
    , defaultHeight_(height)
{
    // Set first, because applyBounds() notifies through this pointer and children added later take
    // it over.
    window_ = this;
    applyBounds(Bounds { 0, 0, width, height }, false);
}

void Window::setTitle(const QString& title)
{
    change(title_, title, ViewChange::Title);
}

// The pointer is not owned: an observer must be removed before it is destroyed. One added twice is
// told twice, and removeObserver() drops both entries.
void Window::addObserver(WindowObserver* observer)
{
    observers_.push_back(observer);
}

void Window::removeObserver(WindowObserver* observer)
{
    std::erase(observers_, observer);
}

// Calls applyBounds() directly, so a user's resize is never recorded, and observers are told even
// when the limit leaves the size as it was. With a default width of 400, a request for 300 gives
// 400.
void Window::userResize(int width, int height)
{
    const Bounds& held = bounds();
    applyBounds(Bounds { held.left, held.top, held.left + std::max(width, defaultWidth_),
                    held.top + std::max(height, defaultHeight_) },
        true);
}

} // namespace osa
