#pragma once

// The engine's alerts, noted by the test that installs this for its life.

#include "platform/appkit/AlertService.h"
#include "scriptapp/engine/EngineAlerts.h"

#include <vector>

namespace scriptapp::testing {

class RecordedAlerts final : public appkit::AlertService {
public:
    RecordedAlerts() { InstallEngineAlertService(this); }
    ~RecordedAlerts() override { InstallEngineAlertService(nullptr); }
    RecordedAlerts(const RecordedAlerts&) = delete;
    RecordedAlerts& operator=(const RecordedAlerts&) = delete;

    void beep() override { ++beeps; }
    int runAlert(const appkit::AlertRequest& request) override
    {
        alerts.push_back(request);
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        panels.push_back(request);
        return panelAnswer;
    }

    std::vector<appkit::AlertRequest> alerts;
    std::vector<appkit::PanelRequest> panels;
    QStringList panelAnswer; // what every panel answers; empty: a cancel
    int beeps = 0;
};

} // namespace scriptapp::testing
