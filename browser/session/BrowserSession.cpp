/*
 * Builds one browser from a profile and a host, and makes it the one that process-wide code
 * reaches. The constructor creates the controllers around a shared actions table that is still
 * empty, then lets each fill in its own group, so they can call one another through the table
 * without knowing each other. Only after that are the table, the shared instances and the
 * profile's global settings installed, and the menus built. The destructor takes the installation
 * back while the controllers still exist.
 */
#include "browser/session/BrowserSession.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/SharedInstance.h"
#include "browser/options/AboutPanel.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/prefs/Globals.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/tools/Menu.h"
#include "browser/tools/Panels.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/tools/search/SearchTable.h"
#include "browser/views/MainWindow.h"
#include "browser/window/ContextualMenu.h"
#include "browser/window/SortingController.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"
#include "platform/launchservices/Applications.h"
#include "platform/workspace/Bundle.h"

#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The session whose parts are installed process-wide, or null. It is set by the first session
// constructed while none is installed, and cleared only by that session's destructor.
BrowserSession* gInstalledSession = nullptr;

} // namespace

// Members are initialised in the order the class declares them, which this list depends on: the
// main window comes before everything that takes its outlets, and panels_ before searchTable_,
// which is built into the search page of the panel view. The actions table is passed by reference
// and filled only in the body. Without a rename host renameTable_ stays null, so each later use of
// it must allow for that.
BrowserSession::BrowserSession(BrowserProfile profile, BrowserHost host)
    : profile_(std::move(profile))
    , mainWindow_(std::make_unique<MainWindow>())
    , tableController_(std::make_unique<TableController>(*mainWindow_, actions_, host.listForms))
    , sorting_(std::make_unique<Sorting>(*mainWindow_->selectPopUp(), actions_))
    , contextualMenu_(std::make_unique<ContextualMenu>(*mainWindow_, actions_))
    , panels_(std::make_unique<Panels>(
          *mainWindow_->toolsView(), *mainWindow_->toolsToolbarItem(), actions_))
    , options_(std::make_unique<OptionsAndPreferences>(*mainWindow_, actions_, profile_))
    , menu_(std::make_unique<Menu>(actions_))
    , searchTable_(std::make_unique<SearchTable>(
          *panels_->panelView()->widget(int(ToolPanel::Search)), *mainWindow_, actions_))
    , thumbnails_(std::make_unique<ThumbnailView>(*mainWindow_, *mainWindow_->spinningIndicator(),
          host.thumbnailExports, profile_.thumbnailExports))
    , leftPanel_(std::make_unique<LeftPanel>(*mainWindow_, actions_,
          InfoPanelProfile { profile_.statusProfile, InfoPanelForm::InformationTable },
          profile_.programName, host.thumbnailExports, host.infoPanel))
    , relinkAndUpdate_(std::make_unique<RelinkAndUpdate>(*mainWindow_, actions_, host.linkRequests))
    , renameTable_(host.renameHost ? std::make_unique<RenameTable>(*mainWindow_, actions_,
                       profile_.renameProfile ? *profile_.renameProfile : kApplicationRenameProfile,
                       host.renameHost)
                                   : nullptr)
    , window_(host.makeWindow(*mainWindow_, actions_, profile_))
    , openAndExport_(std::make_unique<OpenAndExport>(*mainWindow_, actions_, profile_))
{
    // These tools make their own panels, which can be placed only once their controllers exist.
    // The search tool needs no such step, as it was given its page directly.
    panels_->setPanelContent(ToolPanel::OpenWith, &openAndExport_->panel());
    panels_->setPanelContent(ToolPanel::Relink, &relinkAndUpdate_->panel());
    if (renameTable_)
        panels_->setPanelContent(ToolPanel::Rename, &renameTable_->panel());
    registerActions(host);
    // A second session still registers its own actions and builds its own menus, but leaves the
    // globals with the first. It does not take them over when the first one ends.
    if (!gInstalledSession) {
        gInstalledSession = this;
        install(true);
    }
    buildMenus();
}

BrowserSession::~BrowserSession()
{
    // This runs before any member is destroyed, so the shared instances are reset to null before
    // their objects go. A session that was never installed must leave the globals alone, as they
    // belong to another one.
    if (gInstalledSession == this) {
        install(false);
        gInstalledSession = nullptr;
    }
}

// The entries assigned directly below come after the controllers' own registrations, so they
// replace whatever a controller may have put in the same place.
void BrowserSession::registerActions(BrowserHost& host)
{
    tableController_->registerActions(actions_);
    sorting_->registerActions(actions_);
    contextualMenu_->registerActions(actions_);
    panels_->registerActions(actions_);
    options_->registerActions(actions_);
    thumbnails_->registerActions(actions_);
    leftPanel_->registerActions(actions_);
    searchTable_->registerActions(actions_);
    relinkAndUpdate_->registerActions(actions_);
    if (renameTable_)
        renameTable_->registerActions(actions_);
    window_->registerActions(actions_);
    openAndExport_->registerActions(actions_);
    // The scan is moved out of the host, which lives only as long as the constructor, into the
    // table. The list controller is passed as the progress receiver. With no scan given, the
    // action does nothing.
    actions_.window.traverseImages
        = [scan = std::move(host.traverseImages), this](qint64 pictureID, qint64 transferType) {
              if (scan)
                  scan(pictureID, transferType, *tableController_);
          };
    // Every tool's controls first, then the options', then the panels' initial state: the
    // last two as the deliverable's forms answer them.
    actions_.tools.loadToolControls = [this] {
        leftPanel_->leftPanelLoadControls();
        actions_.tools.rename.handleRenamePanelLoadControls();
        searchTable_->loadSearchPanelControls();
        actions_.tools.links.loadRelinkPanelControls();
        openAndExport_->loadOpenAndExportControls();
        actions_.options.optionsPanelLoadControls();
        actions_.panels.setInitialPanelStatus();
    };
    actions_.system.pathForResource = [](const QString& name, const QString& type) {
        const std::optional<NSBundle> bundle = NSBundle::mainBundle();
        // Without a main bundle the answer is a null string, the same kind of result a caller can
        // test with isEmpty().
        return bundle ? bundle->pathForResource(name, type) : QString();
    };
    actions_.system.openFile = [](const QString& path, QString* reason) {
        return launchservices::openFileWithDefaultApplication(path, reason);
    };
    actions_.system.showAboutPanel = [this] { ShowAboutPanel(mainWindow_.get()); };
}

// Both directions run through the same list, so that whatever is set is also reset. A controller
// added to one session's shared instances needs its line here, with null for the false case, or
// its pointer would outlive it.
void BrowserSession::install(bool installed)
{
    InstallBrowserActions(installed ? &actions_ : nullptr);
    SharedInstance<Window>::install(installed ? window_.get() : nullptr);
    SharedInstance<TableController>::install(installed ? tableController_.get() : nullptr);
    SharedInstance<Sorting>::install(installed ? sorting_.get() : nullptr);
    SharedInstance<ContextualMenu>::install(installed ? contextualMenu_.get() : nullptr);
    SharedInstance<Panels>::install(installed ? panels_.get() : nullptr);
    SharedInstance<OptionsAndPreferences>::install(installed ? options_.get() : nullptr);
    SharedInstance<ThumbnailView>::install(installed ? thumbnails_.get() : nullptr);
    SharedInstance<LeftPanel>::install(installed ? leftPanel_.get() : nullptr);
    SharedInstance<SearchTable>::install(installed ? searchTable_.get() : nullptr);
    SharedInstance<RelinkAndUpdate>::install(installed ? relinkAndUpdate_.get() : nullptr);
    // This may be null even while installing, when the session has no rename tool.
    SharedInstance<RenameTable>::install(installed ? renameTable_.get() : nullptr);
    SharedInstance<OpenAndExport>::install(installed ? openAndExport_.get() : nullptr);
    // Unlike the instances, these settings have no null state: on removal they return to the
    // application's own values, or to a default DocStatus.
    gPictureStatusProfile = installed ? profile_.statusProfile : kApplicationStatusProfile;
    gDocumentUnitTable = installed ? profile_.documentUnits : ApplicationDocumentUnit;
    gDocStatusAtReset = installed ? profile_.docStatusAtReset : DocStatus {};
    Globals::setPreferenceSchema(
        installed ? profile_.preferenceSchema : PreferenceSchema::application());
}

// Menus appear in the order they are added: Edit, the ones from menu_, then Help.
void BrowserSession::buildMenus()
{
    QMenuBar& bar = *mainWindow_->menuBar();
    QMenu* edit = bar.addMenu(QObject::tr("&Edit"));
    // Passing options_ as the context ends the connection when that controller is destroyed, which
    // happens before the main window goes. Preferences is looked up in the actions table at each
    // click, while the Help entries and the reset button are bound to options_ itself.
    edit->addAction(QObject::tr("&Preferences…"), QKeySequence(QObject::tr("Ctrl+,")),
        options_.get(), [this] { actions_.options.preferencesMenuAction(); });
    menu_->addMenus(bar);
    QMenu* help = bar.addMenu(QObject::tr("&Help"));
    // A profile that names no user guide gets no menu entry for one.
    if (!profile_.userGuideResource.isEmpty())
        help->addAction(QObject::tr("%1 &User Guide").arg(profile_.programName), options_.get(),
            &OptionsAndPreferences::launchUserGuide);
    help->addAction(QObject::tr("&About %1").arg(profile_.programName), options_.get(),
        &OptionsAndPreferences::aboutButtonAction);

    QObject::connect(mainWindow_->resetWindowSizeButton(), &QPushButton::clicked, options_.get(),
        &OptionsAndPreferences::resetWindowSizeButtonAction);
}
