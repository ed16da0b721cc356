#pragma once

// The alert service the application uses: Qt message boxes and file dialogs. Callable from
// any thread; the dialogs always run on the main thread. While a termination signal ends the
// program (see TerminationSignals.h) none is shown: an alert goes to standard error.

#include "platform/appkit/AlertService.h"

#include <QString>

#include <map>

namespace appkit {

class QtAlertService final : public AlertService {
public:
    void beep() override;
    int runAlert(const AlertRequest& request) override;
    QStringList runPanel(const PanelRequest& request) override;

private:
    // The folder last chosen in each chooser (PanelRequest::chooser); main thread only.
    std::map<QString, QString> lastDirectories_;
};

} // namespace appkit
