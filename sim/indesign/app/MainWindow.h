#pragma once

// The simulated InDesign's window: the open documents front first, the graphics of the front
// document with their link status and selection, and a switch that shows a modal dialog.

#include "sim/indesign/model/Application.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace sim::indesign {

class MainWindow : public QWidget {
public:
    MainWindow(Application& app, const QString& title);

    // Shows the model as it is now, soon; many calls in a row show it once.
    void scheduleRefresh();
    void refresh();
    // A message for the user under the lists (an error of the last action).
    void showMessage(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openDocument();
    void closeChosenDocument();
    void bringChosenDocumentToFront();
    void setModalDialogShown(bool shown);
    void takeSelection();
    OpenDocument* chosenDocument();

    Application& app_;
    QListWidget* documents_;
    QTableWidget* graphics_;
    QCheckBox* modalSwitch_;
    QLabel* message_;
    QPushButton* closeButton_;
    QPushButton* frontButton_;
    QPointer<QDialog> modalDialog_;
    QTimer refreshSoon_;
    QTimer poll_; // link statuses follow the disk
    bool refreshing_ = false;
};

} // namespace sim::indesign
