#pragma once

// The named views of the windows that scripts address, as a nib holds them for the script
// side: boxes, text fields, buttons, pop-up buttons, progress indicators, image views and
// tables in scroll views. Every change goes through these classes: they tell the window's
// observers, note in the running script's journal how to take the change back, and run the
// handlers the script side attached.

#include "platform/osa/ChangeJournal.h"
#include "platform/osa/ViewKind.h"
#include "platform/osa/WindowObserver.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace osa {

class Window;
class TextField;
class TableView;

// A view's rectangle in its container, from the container's top left corner; a window's on
// the screen.
struct Bounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Bounds&) const = default;
};

// What follows the container when it changes size: the view's width or height, or its left or
// top margin (the view then keeps its distance to the right or bottom edge). Several flexible
// parts on one axis share the change equally.
struct Autoresize {
    bool width = false;
    bool height = false;
    bool left = false;
    bool top = false;
};

class View {
public:
    // What the script side attaches. A handler runs inside the change that causes it, before
    // that change returns; what it changes is its own, never taken back with the script whose
    // statement caused it.
    struct Handlers {
        std::function<void(View&)> boundsChanged;
        // A button pressed (a check box after its state changed: item 0), a pop-up item
        // chosen (its number from 1).
        std::function<void(View&, int item)> action;
        // A table's selection changed: the selected rows, numbered from 1 as scripts number them.
        std::function<void(TableView&, const std::vector<int>& rows)> selectionChanged;
        std::function<void(TextField&)> editingEnded;
        // A table's column header clicked (the column from 0), a row double-clicked (from 0).
        std::function<void(TableView&, int column)> columnClicked;
        std::function<void(TableView&, int row)> doubleClicked;
    };

    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    ViewKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    View* parent() const { return parent_; }
    // The window the view lies in; a window's is itself.
    Window& window() const;

    const Bounds& bounds() const { return bounds_; }
    bool isVisible() const { return visible_; }
    bool isEnabled() const { return enabled_; }
    const Autoresize& autoresize() const { return autoresize_; }
    void setAutoresize(Autoresize autoresize) { autoresize_ = autoresize; }

    // A container's views follow its new size by their autoresizing.
    void setBounds(const Bounds& bounds);
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    // "update": the view is drawn again now.
    void redraw();

    // The views of a window, a box or a scroll view, in the order they were added; names are
    // unique among them (unnamed views cannot be addressed).
    const std::vector<std::unique_ptr<View>>& children() const { return children_; }
    View* child(const QString& name) const { return childrenByName_.value(name); }
    // Null when a sibling has the name already.
    View* add(std::unique_ptr<View> child);

    Handlers& handlers() { return handlers_; }

protected:
    View(ViewKind kind, QString name);

    // Sets the member to the value and tells the observers; the undo step restores the member
    // while it still holds the value. False when it held the value already.
    template <typename T> bool change(T& member, T value, ViewChange what)
    {
        if (member == value)
            return false;
        T old = std::exchange(member, value);
        record([this, &member, old = std::move(old), value = std::move(value), what] {
            if (member == value) {
                member = old;
                notify(what);
            }
        });
        notify(what);
        return true;
    }
    void notify(ViewChange what);
    // Notes how to undo a change, when a script is running (the step is made only then).
    template <typename Undo> void record(Undo&& undo)
    {
        if (recording())
            recordStep(std::function<void()>(std::forward<Undo>(undo)));
    }
    bool recording() const;
    // Runs a handler the way handlers run: its changes recorded nowhere.
    void runHandler(const std::function<void()>& call);
    template <typename Call> void tellObservers(Call&& call);

private:
    friend class Window;
    void recordStep(std::function<void()> undo);
    void applyBounds(const Bounds& bounds, bool runHandlers);
    void followContainer(int widthChange, int heightChange, bool runHandlers);

    ViewKind kind_;
    QString name_;
    View* parent_ = nullptr;
    Window* window_ = nullptr;
    Bounds bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Autoresize autoresize_;
    std::vector<std::unique_ptr<View>> children_;
    QHash<QString, View*> childrenByName_;
    Handlers handlers_;
};

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// An editable field or a label.
class TextField final : public View {
public:
    TextField(QString name, bool editable, TextAlignment alignment = TextAlignment::Left);

    bool isEditable() const { return editable_; }
    TextAlignment alignment() const { return alignment_; }
    const QString& contents() const { return contents_; }
    void setContents(const QString& contents);

    // The user typed; the editing-ended handler runs when editing ends after typing.
    void userEdit(const QString& text);
    void userEndEditing();

private:
    QString contents_;
    bool editable_;
    TextAlignment alignment_;
    bool edited_ = false;
};

enum class ButtonStyle : std::uint8_t { Push, CheckBox };

class Button final : public View {
public:
    Button(QString name, ButtonStyle style);

    ButtonStyle style() const { return style_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // 0 off, 1 on.
    int state() const { return state_; }
    void setState(int state);

    // A check box toggles, then the action handler runs.
    void userPress();

private:
    ButtonStyle style_;
    QString title_;
    int state_ = 0;
};

struct MenuItem {
    QString title;
    bool enabled = true;
    bool separator = false;
    std::uint64_t id = 0; // identity, for undoing
};

// A pop-up button, or a pull-down whose first item is its title.
class PopUpButton final : public View {
public:
    PopUpButton(QString name, bool pullsDown);

    bool pullsDown() const { return pullsDown_; }
    // Items by index from 0; scripts number them from 1.
    const std::vector<MenuItem>& items() const { return items_; }
    int itemCount() const { return int(items_.size()); }
    void insertItem(int index, const QString& title, bool enabled);
    void addSeparatorItem();
    void removeAllItems();
    void setItemEnabled(int index, bool enabled);
    void setItemTitle(int index, const QString& title);

    // The chosen item's number from 1; 0 when none is. A pop-up that gains its first item
    // chooses it; an item inserted before the chosen one keeps that one chosen.
    int currentItem() const { return current_; }
    void setCurrentItem(int number);
    // What the button shows: a pull-down its first item's title, a pop-up its chosen item's.
    QString shownTitle() const;

    // The user chose an item: it becomes the chosen one, then the action handler runs.
    void userChoose(int number);

private:
    void insertAt(int index, MenuItem item);
    int indexOf(std::uint64_t id) const;

    bool pullsDown_;
    std::vector<MenuItem> items_;
    int current_ = 0;
    std::uint64_t nextId_ = 1;
};

class ProgressIndicator final : public View {
public:
    ProgressIndicator(QString name, bool indeterminate);

    bool isIndeterminate() const { return indeterminate_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    bool isAnimating() const { return animating_; }
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setValue(double value);
    void start();
    void stop();

private:
    bool indeterminate_;
    double minimum_ = 0;
    double maximum_ = 100;
    double value_ = 0;
    bool animating_ = false;
};

class ImageView final : public View {
public:
    explicit ImageView(QString name);

    const QImage& image() const { return image_; }
    // A null image deletes it.
    void setImage(const QImage& image);

private:
    QImage image_;
};

class Box final : public View {
public:
    explicit Box(QString name);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);

private:
    QString title_;
};

// Holds one table view.
class ScrollView final : public View {
public:
    explicit ScrollView(QString name);
};

struct TableColumn {
    QString name;
    QString title;
    int width = 100;
};

struct DataRow {
    QStringList cells; // one per column
    std::uint64_t id = 0; // identity, for undoing
};

// A table view and its data source: data rows of one cell per column, and the selected rows.
class TableView final : public View {
public:
    TableView(QString name, std::vector<TableColumn> columns, bool multipleSelection);

    const std::vector<TableColumn>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    // -1 when no column has the name.
    int columnNamed(const QString& name) const;
    void setColumnTitle(int column, const QString& title);
    bool allowsMultipleSelection() const { return multipleSelection_; }

    // Rows by index from 0; scripts number them from 1.
    int rowCount() const { return int(rows_.size()); }
    const DataRow& row(int index) const { return rows_[std::size_t(index)]; }
    void appendRow();
    void removeAllRows();
    // The first cells.size() cells of the row (at most one per column).
    void setRowCells(int row, const QStringList& cells);
    void setCell(int row, int column, const QString& text);

    // The selected rows, ascending, from 0.
    const std::vector<int>& selection() const { return selection_; }
    // Replaces the selection (or adds to it) by rows in range, in any order; a table without
    // multiple selection keeps the last of them. The selection-changed handler runs when the
    // selection changed.
    void select(std::vector<int> rows, bool extend);

    // The row last asked to be scrolled into view; -1 for none.
    int scrolledRow() const { return scrolledRow_; }
    void scrollRowToVisible(int row);

    // The user clicked a column's header or double-clicked a row: their handlers run.
    void userClickColumn(int column);
    void userDoubleClick(int row);

private:
    void applySelection(std::vector<int> rows);
    void reportSelection();
    void removeRowAt(int index);
    void insertRows(int index, std::vector<DataRow> rows);
    int indexOf(std::uint64_t id) const;

    std::vector<TableColumn> columns_;
    bool multipleSelection_;
    std::vector<DataRow> rows_;
    std::vector<int> selection_;
    int scrolledRow_ = -1;
    std::uint64_t nextId_ = 1;
};

class WindowModel;

class Window final : public View {
public:
    Window(QString name, QString title, int width, int height);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // The size the description gives: the window is never made smaller.
    int defaultWidth() const { return defaultWidth_; }
    int defaultHeight() const { return defaultHeight_; }
    void addObserver(WindowObserver* observer);
    void removeObserver(WindowObserver* observer);

    // The user resized the window: its views follow by their autoresizing.
    void userResize(int width, int height);

private:
    friend class View;
    friend class WindowModel;

    QString title_;
    int defaultWidth_;
    int defaultHeight_;
    JournalStack* journals_ = nullptr; // the model's, once the window is added to one
    std::vector<WindowObserver*> observers_;
};

template <typename Call> void View::tellObservers(Call&& call)
{
    if (!window_)
        return;
    // By index: an observer may remove itself while it is told.
    const std::vector<WindowObserver*>& observers = window_->observers_;
    for (std::size_t i = 0; i < observers.size(); ++i)
        call(*observers[i]);
}

} // namespace osa
