#pragma once

// What the host knows of an XTension it loaded.

#include "platform/xtkit/xtkit.h"

#include <QString>

namespace sim::quarkxpress {

struct XTensionRecord {
    enum class State { loaded, refusedAtActivation, active, refusedAtSetUp, deactivated };

    QString name; // the file name, or what a test called it
    QString path; // empty for one linked into the process
    void* library = nullptr; // the dlopen handle
    XTensionID id = 0; // as the version check gave it
    std::int32_t priority = 0;
    State state = State::loaded;
    QString problem; // why it was refused
};

} // namespace sim::quarkxpress
