#pragma once

// What a window tells the one who shows it (its Qt view, or a test) after each change of its
// model. Every call comes after the change is made, on the thread that made it.

namespace osa {

class View;
class PopUpButton;
class TableView;

// The property of a view that changed.
enum class ViewChange {
    Bounds,
    Visible,
    Enabled,
    Title,
    Contents, // text, state, or a progress indicator's value, minimum or maximum
    Image,
    Animation, // a progress indicator started or stopped
    CurrentItem,
};

class WindowObserver {
public:
    virtual ~WindowObserver() = default;

    virtual void viewChanged(View& view, ViewChange change) = 0;
    // Menu items [index, index + count) of the pop-up, counted from 0.
    virtual void menuItemsInserted(PopUpButton& popUp, int index, int count) = 0;
    virtual void menuItemsRemoved(PopUpButton& popUp, int index, int count) = 0;
    virtual void menuItemChanged(PopUpButton& popUp, int index) = 0;
    // Data rows [first, first + count) of the table, counted from 0.
    virtual void rowsInserted(TableView& table, int first, int count) = 0;
    virtual void rowsRemoved(TableView& table, int first, int count) = 0;
    virtual void rowChanged(TableView& table, int row) = 0;
    virtual void columnTitleChanged(TableView& table, int column) = 0;
    virtual void selectionChanged(TableView& table) = 0;
    virtual void scrollRequested(TableView& table, int row) = 0;
    // "update": the view and what it holds are to be drawn again now.
    virtual void redrawRequested(View& view) = 0;
};

} // namespace osa
