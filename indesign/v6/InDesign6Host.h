#pragma once

// The version 6 application's host layer as its session takes it: the window form over the
// documents form and the compiled-script channel, the document scan through the glue, the link
// tool's requests and the rename tool's host over the channel.

#include "browser/session/BrowserSession.h"
#include "browser/tools/links/LinkRequests.h"

class InDesignDocuments;
class ScriptChannel;
class ThumbnailExports;

namespace indesign {
class InDesignRequests;
}

// The InDesign applications' profile with the version 6 application's preferences and tool
// forms: the older open-with panel seeded with iPhoto, and the list export written from the save
// sheet and never opened.
BrowserProfile InDesign6ApplicationProfile(
    const QString& programName, const QString& bundleIdentifier);

// The relink, update and embedding of one graphic by the handlers of CalledMethods; the new
// path of a relink reaches the script through GetRelinkOutletPath. Main thread only; the
// channel must outlive the requests.
LinkRequests InDesign6LinkRequests(const ScriptChannel& channel);

// All must outlive the session.
BrowserHost InDesign6Host(InDesignDocuments& documents, indesign::InDesignRequests& glue,
    const ScriptChannel& channel, ThumbnailExports& exports);
