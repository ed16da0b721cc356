#pragma once

// The version 6 application's window with everything on it: the browser's session with the
// version 6 host forms (the window over the documents form and the compiled script, the scan
// through the glue, the exports through the glue, the list and grid forms, the information
// panel's requests through CalledMethods), the older link tool and search panel, the panel area
// below the list with the options as its fifth panel and the software-update controls on it, and
// the field form of the information panel. The program (or a test) then starts the window
// (awakeFromNib).

#include "browser/options/OrvellaOptions.h"
#include "browser/options/UpdateControls.h"
#include "browser/session/BrowserSession.h"
#include "browser/tools/OrvellaPanels.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/InDesign6LinkTool.h"
#include "indesign/v6/InDesign6Search.h"
#include "indesign/v6/ThumbnailExports6.h"

class InDesign6Window;
class InDesignDocuments;
class ScriptChannel;

namespace softwareupdate {
class Updater;
}
namespace xtension {
class XTAttributeFieldsPanel;
}

class InDesign6Nib {
public:
    // All must outlive the nib. Without a window form, the version 6 window over InDesign CC
    // and CC 2014.
    InDesign6Nib(BrowserProfile profile, InDesignDocuments& documents,
        indesign::InDesignRequests& glue, const ScriptChannel& channel,
        softwareupdate::Updater& updater, InDesign6WindowForm windowForm = {});
    ~InDesign6Nib();
    InDesign6Nib(const InDesign6Nib&) = delete;
    InDesign6Nib& operator=(const InDesign6Nib&) = delete;

    BrowserSession& session() { return session_; }
    InDesign6Window& window();
    ThumbnailExports6& exports() { return exports_; }
    InDesign6LinkTool& linkTool() { return linkTool_; }
    InDesign6Search& search() { return search_; }
    UpdateControls& updates() { return updates_; }
    xtension::OrvellaOptions& options() { return options_; }
    xtension::OrvellaPanels& panels() { return panels_; }
    xtension::XTAttributeFieldsPanel& attributeFields() { return *attributeFields_; }

private:
    void registerActions(BrowserActions& actions);

    ThumbnailExports6 exports_;
    BrowserSession session_;
    InDesign6LinkTool linkTool_;
    UpdateControls updates_;
    xtension::OrvellaOptions options_;
    xtension::OrvellaPanels panels_;
    InDesign6Search search_; // in the panel area, so after it
    xtension::XTAttributeFieldsPanel* attributeFields_ = nullptr; // the window owns it
};
