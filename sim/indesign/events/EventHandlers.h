#pragma once

// The simulated InDesign's Apple-event handlers over its model: get, set and count on object
// specifiers, open, close, save and quit, and the host's own commands (docs/indesign-events.md
// lists them). Model errors pass through with their numbers: an unknown document or graphic
// answers -1728.

#include "platform/appleevents/HandlerTable.h"
#include "sim/indesign/events/ObjectModel.h"
#include "sim/indesign/model/Application.h"

#include <functional>

namespace sim::indesign {

// What the handlers tell the program around them.
struct EventHooks {
    // Documents, their order, a graphic or a selection changed.
    std::function<void()> changed;
    // The quit event arrived; the program should end once the reply is on its way.
    std::function<void()> quit;
};

class InDesignEventHandlers {
public:
    InDesignEventHandlers(Application& app, HostIdentity identity, EventHooks hooks = {});
    InDesignEventHandlers(const InDesignEventHandlers&) = delete;
    InDesignEventHandlers& operator=(const InDesignEventHandlers&) = delete;

    // The handlers refer to this object: the table must go before it does.
    void install(ae::HandlerTable& table);

private:
    ae::Reply getData(const AppleEvent& event);
    ae::Reply setData(const AppleEvent& event);
    ae::Reply countElements(const AppleEvent& event);
    ae::Reply openDocuments(const AppleEvent& event);
    ae::Reply closeDocuments(const AppleEvent& event);
    ae::Reply save(const AppleEvent& event);
    ae::Reply quit(const AppleEvent& event);
    ae::Reply translateKeyString(const AppleEvent& event);
    ae::Reply documentGlobals(const AppleEvent& event);
    ae::Reply relink(const AppleEvent& event);
    ae::Reply update(const AppleEvent& event);
    ae::Reply embed(const AppleEvent& event);
    ae::Reply exportForWeb(const AppleEvent& event);
    ae::Reply exportGraphic(const AppleEvent& event);
    ae::Reply reveal(const AppleEvent& event);

    struct GraphicTarget {
        OpenDocument* document = nullptr;
        GraphicId id = 0;
    };
    // The one graphic the direct object names (a graphic, its frame or its link).
    Result<GraphicTarget> graphicTarget(const AppleEvent& event);
    // The one document the direct object names; the active document without one.
    Result<OpenDocument*> documentTarget(const AppleEvent& event);
    Result<ModelObjects> directObjects(const AppleEvent& event);
    void changed();

    Application& app_;
    ObjectModel model_;
    EventHooks hooks_;
};

} // namespace sim::indesign
