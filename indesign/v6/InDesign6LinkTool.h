#pragma once

// The version 6 application's link tool: the older link panel and its controller (the
// XTensions' form, with embedding) in place of the application's, over the handlers of
// CalledMethods. Made after the session, which must outlive it.

#include "browser/session/BrowserSession.h"
#include "browser/tools/links/XTRelinkAndUpdate.h"
#include "indesign/v6/ScriptChannel.h"

class InDesign6LinkTool {
public:
    InDesign6LinkTool(BrowserSession& session, const ScriptChannel& channel);

    xtension::XTRelinkAndUpdate& links() { return links_; }

private:
    xtension::XTRelinkAndUpdate links_;
};
