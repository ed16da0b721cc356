#pragma once

// The simulated InDesign's documents and Apple-event handlers together, on the thread that
// makes the object: the program serves them on its socket, tests send to them in-process.

#include "platform/appleevents/HandlerTable.h"
#include "sim/indesign/events/EventHandlers.h"
#include "sim/indesign/model/Application.h"

namespace sim::indesign {

class HostedInDesign {
public:
    explicit HostedInDesign(HostIdentity identity = {}, EventHooks hooks = {});

    Application& application() { return app_; }
    ae::HandlerTable& handlers() { return table_; }

private:
    Application app_;
    InDesignEventHandlers events_;
    ae::HandlerTable table_; // goes first: its handlers refer to events_
};

} // namespace sim::indesign
