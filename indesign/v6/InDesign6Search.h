#pragma once

// Orvella6ID's search panel: the older search panel over the File Manager search, in the place
// of the browser's on the search tool's page, its volumes read when the panel's controls are
// loaded. Made once the session is; it must go before the session.

#include "browser/tools/search/XTSearchTable.h"

class BrowserSession;

class InDesign6Search {
public:
    explicit InDesign6Search(BrowserSession& session);

    xtension::XTSearchTable& table() { return table_; }

private:
    xtension::XTSearchTable table_;
};
