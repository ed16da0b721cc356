#pragma once

// For tests: handlers on the trigger buttons of window "Main" that do no InDesign work but
// note what the script side's handlers would read through the value channel (and, for
// "Trigger5-ForceListUpdate", the selection they would report), at the moment of the firing.

#include "platform/carbon/MacTypes.h"
#include "platform/osa/Views.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace scriptapp::scriptside {

struct TriggerFiring {
    QString button;
    int width = 0; // the button's width after the change
    std::vector<std::pair<SInt32, QVariant>> values; // value id → value read
    QString selection; // the table's selected rows from 1, "3,4,9"
};

class FakeTriggerHandlers {
public:
    explicit FakeTriggerHandlers(osa::Window& main);
    ~FakeTriggerHandlers();
    FakeTriggerHandlers(const FakeTriggerHandlers&) = delete;
    FakeTriggerHandlers& operator=(const FakeTriggerHandlers&) = delete;

    std::vector<TriggerFiring> firings;
    // Runs inside each firing, after the reads: a test's stand-in for the handler's work.
    std::function<void(const TriggerFiring&)> work;

private:
    void fired(osa::View& button);

    osa::Window& main_;
};

} // namespace scriptapp::scriptside
