#pragma once

// Alerts and panels answered by the test, installed for the life of the object: each alert is
// noted and answered with the next queued button index (0, the default, when none is queued),
// each panel with the next queued paths (cancelled when none is queued).

#include "platform/appkit/AlertService.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace testsupport {

class ScriptedAlerts final : public appkit::AlertService {
public:
    ScriptedAlerts() { appkit::setAlertService(this); }
    ~ScriptedAlerts() override { appkit::setAlertService(nullptr); }
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

    void beep() override { ++beeps; }
    int runAlert(const appkit::AlertRequest& request) override
    {
        alerts.push_back(request);
        if (buttons.empty())
            return 0;
        const int button = buttons.front();
        buttons.pop_front();
        return button;
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        panels.push_back(request);
        if (chosen.empty())
            return {};
        QStringList paths = chosen.front();
        chosen.pop_front();
        return paths;
    }

    // The messages of the alerts shown, in order.
    QStringList messages() const
    {
        QStringList texts;
        for (const appkit::AlertRequest& alert : alerts)
            texts << alert.message;
        return texts;
    }

    std::deque<int> buttons;
    std::deque<QStringList> chosen;
    std::vector<appkit::AlertRequest> alerts;
    std::vector<appkit::PanelRequest> panels;
    int beeps = 0;
};

} // namespace testsupport
