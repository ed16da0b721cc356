#pragma once

// The version 6 application's host layer as its session takes it: the window form over the
// documents form and the compiled-script channel, and the document scan through the glue.

#include "browser/session/BrowserSession.h"

class InDesignDocuments;
class ScriptChannel;
class ThumbnailExports;

namespace indesign {
class InDesignRequests;
}

// All must outlive the session.
BrowserHost InDesign6Host(InDesignDocuments& documents, indesign::InDesignRequests& glue,
    const ScriptChannel& channel, ThumbnailExports& exports);
