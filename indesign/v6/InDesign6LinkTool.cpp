/*
 * Hides the session's own link panel and puts the older one in its place on the relink page, its
 * actions registered with the session's and its requests run through the script channel.
 */
#include "indesign/v6/InDesign6LinkTool.h"

#include "browser/tools/Panels.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/views/MainWindow.h"
#include "indesign/v6/InDesign6Host.h"

InDesign6LinkTool::InDesign6LinkTool(BrowserSession& session, const ScriptChannel& channel)
    : links_(session.mainWindow(), session.actions(), InDesign6LinkRequests(channel))
{
    session.relinkAndUpdate().panel().hide();
    session.panels().setPanelContent(ToolPanel::Relink, &links_.panel());
    links_.registerActions(session.actions());
}
