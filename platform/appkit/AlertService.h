#pragma once

// One seam for everything that asks the user: the beep, alerts and the open, save and
// choose-folder panels. The application uses the Qt implementation; a test installs its own
// service and answers the questions itself.

#include <QString>
#include <QStringList>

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
