#pragma once

// The version 6 application's host layer as its session takes it: the window form over the
// documents form and the compiled-script channel, the document scan through the glue, the link
// tool's requests and the rename tool's host over the channel.

#include "browser/session/BrowserSession.h"
#include "browser/tools/links/LinkRequests.h"

#include <functional>
#include <memory>

class InDesign6Window;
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

// A form of the version 6 window over the documents form and the channel.
using InDesign6WindowForm = std::function<std::unique_ptr<InDesign6Window>(MainWindow& mainWindow,
    const BrowserActions& actions, const BrowserProfile& profile, InDesignDocuments& documents,
    const ScriptChannel& channel)>;

// All must outlive the session. Without a window form, the version 6 window over InDesign CC
// and CC 2014.
BrowserHost InDesign6Host(InDesignDocuments& documents, indesign::InDesignRequests& glue,
    const ScriptChannel& channel, ThumbnailExports& exports, InDesign6WindowForm windowForm = {});
