#pragma once

// The host's window: its menu bar (File with tag 1, Utilities with tag 9, whose submenu
// receives the XTensions' items), the front project's layouts, the drawn layout and the
// errors XTensions reported.

#include <QMainWindow>
#include <QTimer>

class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;

namespace sim::quarkxpress {

class LayoutView;
class QuarkXPressHost;

class HostWindow : public QMainWindow {
public:
    explicit HostWindow(QuarkXPressHost& host);

    // The submenu of the menu bar's item with tag 9.
    QMenu* utilitiesMenu() const { return utilities_; }
    LayoutView* layoutView() const { return view_; }
    QString message() const;
    void refresh();

private:
    void buildMenus();
    void openProject();
    void chooseLayout(int index);

    QuarkXPressHost& host_;
    QMenu* utilities_ = nullptr;
    QComboBox* layouts_;
    QScrollArea* scroll_;
    LayoutView* view_;
    QLabel* message_;
    QTimer refreshSoon_;
};

} // namespace sim::quarkxpress
