#pragma once

// The XTension's window with everything on it, made when the host builds its menus: the
// browser's session with the XTension's profile and host forms (its window controller over the
// host interface, the document scan, the box exports for the thumbnails, the list and grid
// forms), the panel area with the options panel, and the XTension's bundle for the images.
// Started and hidden once made; it lives until the XTension is deactivated.

#include "browser/options/OrvellaOptions.h"
#include "browser/session/BrowserSession.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/links/XTRelinkAndUpdate.h"
#include "platform/workspace/Bundle.h"
#include "xtension/common/MenuShortcutBox.h"
#include "xtension/common/XTHost.h"
#include "xtension/common/XTThumbnailExports.h"
#include "xtension/common/XTensionIdentity.h"

#include <functional>
#include <memory>
#include <optional>

namespace xtension {

class OrvellaWindow;
class XTAttributeFieldsPanel;
class XTSearchTable;

class OrvellaNib {
public:
    OrvellaNib(const XTHost& host, const XTensionIdentity& identity, BrowserProfile profile,
        std::function<void()> shortcutChanged);
    ~OrvellaNib();
    OrvellaNib(const OrvellaNib&) = delete;
    OrvellaNib& operator=(const OrvellaNib&) = delete;

    BrowserSession& session() { return session_; }
    OrvellaWindow& window();
    OrvellaPanels& panels() { return panels_; }
    OrvellaOptions& options() { return options_; }
    MenuShortcutBox& shortcut() { return shortcut_; }
    XTRelinkAndUpdate& links() { return links_; }
    XTSearchTable& searchTable() { return *searchTable_; }
    XTAttributeFieldsPanel& attributeFields() { return *attributeFields_; }

private:
    void registerActions(BrowserActions& actions);
    void layOutWindow();

    const std::optional<NSBundle> bundle_;
    XTThumbnailExports exports_;
    BrowserSession session_;
    MenuShortcutBox shortcut_;
    OrvellaOptions options_;
    OrvellaPanels panels_;
    XTRelinkAndUpdate links_;
    std::unique_ptr<XTSearchTable> searchTable_; // the XTensions' form of the search panel
    XTAttributeFieldsPanel* attributeFields_ = nullptr; // the window owns it
};

} // namespace xtension
