#pragma once

// One seam for everything that asks the user: the beep, alerts and the open, save and
// choose-folder panels. The application uses the Qt implementation; a test installs its own
// service and answers the questions itself.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace appkit {

enum class AlertStyle { Informational, Caution, Critical };

struct AlertRequest {
    AlertStyle style = AlertStyle::Caution;
    QString message;
    QString informativeText;
    QStringList buttons; // one or two titles, the first is the default; empty means "OK"
    QWidget* sheetParent = nullptr; // shown as a sheet (window-modal) on this window when set
};

// A check box of an open panel's accessory area, under the file browser. The service shows
// the state held here and, when the user chooses, leaves the box's last state in it.
struct PanelCheckBox {
    QString title;
    bool checked = false;
    bool enabled = true;
};

struct PanelRequest {
    enum class Kind { OpenFile, OpenFolder, Save };
    Kind kind = Kind::OpenFile;
    QString message; // the panel's prompt ("Choose a folder:")
    QString directory; // folder shown first; empty for the one last chosen in this chooser
    // Which chooser asks: each remembers the folder last chosen in it (one without a name by
    // its kind and message), so choosing an application does not move the export's folder.
    QString chooser;
    QString fileName; // proposed name of a save panel
    QStringList nameFilters; // Qt name filters; empty for all files
    // An open panel's folders with these extensions ("app") are chosen like files, as
    // application bundles are, rather than opened.
    QStringList bundleExtensions;
    bool allowsMultipleSelection = false;
    QString actionButton; // the choose button's title; empty for the panel's own
    // An open panel shows only the folders and the files this accepts; empty shows every file.
    std::function<bool(const QString& path)> fileFilter;
    // The accessory area (none when both are empty): the check boxes, then, when titled, a
    // switch that drops the file filter for good once switched on.
    std::vector<PanelCheckBox>* checkBoxes = nullptr;
    QString showAllFilesTitle;
    int accessoryHeight = 0; // the area's height in pixels, at least what its controls need
    QWidget* sheetParent = nullptr;
    // A custom area shown below the files of an open panel; the caller keeps it.
    QWidget* accessory = nullptr;
};

class AlertService {
public:
    virtual ~AlertService() = default;
    virtual void beep() = 0;
    // Index of the pressed button, 0 for the first.
    virtual int runAlert(const AlertRequest& request) = 0;
    // The chosen paths; empty when the user cancelled.
    virtual QStringList runPanel(const PanelRequest& request) = 0;
};

// The service in use: the Qt one unless a test installed another.
AlertService& alertService();

// Installs a service (nullptr restores the Qt one); the caller keeps ownership.
void setAlertService(AlertService* service);

} // namespace appkit
