#pragma once

// The engine's alerts, noted by the test that installs this for its life.

#include "platform/appkit/AlertService.h"
#include "scriptapp/engine/EngineAlerts.h"

#include <deque>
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
        return next(alertAnswers, 0);
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        panels.push_back(request);
        return next(panelAnswers, panelAnswer);
    }

    std::vector<appkit::AlertRequest> alerts;
    std::vector<appkit::PanelRequest> panels;
    QStringList panelAnswer; // what every panel answers; empty: a cancel
    // Answers given first, in order, before the standing ones: the button index of each
    // alert (0 the default), the paths of each panel.
    std::deque<int> alertAnswers;
    std::deque<QStringList> panelAnswers;
    int beeps = 0;

private:
    template <typename T> static T next(std::deque<T>& queue, const T& otherwise)
    {
        if (queue.empty())
            return otherwise;
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

} // namespace scriptapp::testing
