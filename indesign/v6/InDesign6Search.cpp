/*
 * Wraps a newly made search panel in its table and installs it as the session's search tool.
 */
#include "indesign/v6/InDesign6Search.h"

#include "browser/session/BrowserSession.h"
#include "browser/tools/search/XTSearchPanel.h"

InDesign6Search::InDesign6Search(BrowserSession& session)
    : table_(*new xtension::XTSearchPanel, session.actions(), xtension::kVersion6ApplicationSearch)
{
    table_.installAsSearchTool(session.panels(), session.actions());
}
