#pragma once

// The Qt view of one window of the window model: a top-level widget with a Qt widget for
// each view, placed at its bounds. It follows every change of the model as it is made, and
// hands the user's input to the model (text typed, buttons pressed, items chosen, rows
// selected, the window resized), which runs the script side's handlers.

#include "platform/osa/Views.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <vector>

class QTableView;

namespace osa {

class DataRowsModel;

class WindowWidget final : public QWidget, private WindowObserver {
public:
    explicit WindowWidget(Window& window, QWidget* parent = nullptr);
    ~WindowWidget() override;

    Window& window() const { return window_; }
    // The widget that shows the view: for a scroll view and its table view, one table.
    QWidget* widgetFor(const View& view) const { return widgets_.value(&view); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Table {
        QTableView* widget = nullptr;
        DataRowsModel* model = nullptr;
        std::vector<int> shownSelection;
        bool applying = false;
        bool selectionPending = false;
    };

    void build(View& view, QWidget* parent);
    QWidget* makeWidget(View& view, QWidget* parent);
    QWidget* makeTable(ScrollView& scroll, QWidget* parent);
    void connectInput(View& view, QWidget* widget);
    void present(View& view, ViewChange change);
    void showHeldText(const View& view, QWidget* widget);
    void showMenu(PopUpButton& popUp);
    void showSelection(const TableView& table);
    void showPendingSelections();
    void menuPending(PopUpButton& popUp);
    void showPendingMenus();
    void forwardRows(TableView& table, const std::function<void(DataRowsModel&)>& change);

    void viewChanged(View& view, ViewChange change) override;
    void menuItemsInserted(PopUpButton& popUp, int index, int count) override;
    void menuItemsRemoved(PopUpButton& popUp, int index, int count) override;
    void menuItemChanged(PopUpButton& popUp, int index) override;
    void rowsInserted(TableView& table, int first, int count) override;
    void rowsRemoved(TableView& table, int first, int count) override;
    void rowChanged(TableView& table, int row) override;
    void columnTitleChanged(TableView& table, int column) override;
    void selectionChanged(TableView& table) override;
    void scrollRequested(TableView& table, int row) override;
    void redrawRequested(View& view) override;

    Window& window_;
    QHash<const View*, QWidget*> widgets_;
    QHash<const TableView*, Table> tables_;
    QSet<PopUpButton*> pendingMenus_;
    bool resizing_ = false;
};

} // namespace osa
