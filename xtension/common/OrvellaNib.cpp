/*
 * Assembles the XTension's window from a browser session and the tools hung on it. The host and
 * identity are first packed into a BrowserHost, which gives the session its window factory,
 * document scan and host forms. The members that follow attach to that session's main window and
 * actions. The constructor body then swaps in the XTension's panels, registers the actions and
 * starts the window last, because the start-up already looks up images through those actions.
 */
#include "xtension/common/OrvellaNib.h"

#include "browser/tools/info/XTAttributeFieldsPanel.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/tools/rename/RenamePanel.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/tools/search/XTSearchPanel.h"
#include "browser/tools/search/XTSearchTable.h"
#include "browser/views/MainWindow.h"
#include "browser/window/XTListForms.h"
#include "xtension/common/OrvellaWindow.h"
#include "xtension/common/XTDocumentScan.h"
#include "xtension/common/XTInfoPanelHost.h"
#include "xtension/common/XTRenameHost.h"
#include "xtension/common/XTensionBundle.h"
#include "xtension/common/XTensionLinkRequests.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>

namespace xtension {

namespace {

BrowserHost XTensionBrowserHost(
    const XTHost& host, const XTensionIdentity& identity, ThumbnailExports& exports)
{
    // Both factories keep a reference to the host, so the host must outlive the session built from
    // this BrowserHost.
    BrowserHost browserHost {
        [&host](
            MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile) {
            return std::make_unique<OrvellaWindow>(mainWindow, actions, profile, host);
        },
        [&host](qint64 boxID, qint64 transferType, ScanProgress& progress) {
            // The scan object lives for one traversal only, so nothing of it carries over to the
            // next load.
            XTDocumentScan(host, progress).TraverseImages(boxID, transferType);
        },
        exports,
    };
    browserHost.listForms = XTensionListForms(identity.emptyEPSColumns);
    browserHost.linkRequests = XTensionLinkRequests(host);
    browserHost.renameHost = std::make_shared<XTRenameHost>(host);
    browserHost.infoPanel = std::make_shared<XTInfoPanelHost>(host);
    return browserHost;
}

} // namespace

// Members are built in the order the header declares them, and later ones use earlier ones: the
// session takes exports_, options_ takes the shortcut box, panels_ takes the options panel. Moving
// a field in the header would hand out references to objects not yet built.
OrvellaNib::OrvellaNib(const XTHost& host, const XTensionIdentity& identity, BrowserProfile profile,
    std::function<void()> shortcutChanged)
    : bundle_(XTensionResourceBundle(identity.bundleIdentifier))
    , exports_(host)
    , session_(std::move(profile), XTensionBrowserHost(host, identity, exports_))
    , shortcut_(std::move(shortcutChanged))
    , options_(session_.options(), session_.mainWindow(),
          { shortcut_.box(), [this] { shortcut_.loadControls(); } },
          QObject::tr("<b>Kestrin Orvella</b><p>Catalogues every picture placed in the current "
                      "QuarkXPress layout and acts on the chosen ones.</p>"))
    , panels_(session_.mainWindow(), session_.panels(), options_.panel(), session_.actions())
    , links_(session_.mainWindow(), session_.actions(), XTensionLinkRequests(host))
    , searchTable_(
          std::make_unique<XTSearchTable>(*new XTSearchPanel(session_.mainWindow().panelAreaView()),
              session_.actions(), *identity.searchProfile))
{
    // The XTensions' link and search panels in place of the application's.
    session_.relinkAndUpdate().panel().hide();
    session_.panels().setPanelContent(ToolPanel::Relink, &links_.panel());
    // Made before registerActions, which calls through this pointer.
    attributeFields_ = new XTAttributeFieldsPanel(session_.leftPanel());
    // Has to come before any image is asked for: the rename toolbar below and the window's
    // awakeFromNib both go through the pathForResource set here.
    registerActions(session_.actions());
    // The session may have no rename table; the toolbar image is then not needed.
    if (RenameTable* rename = session_.renameTable())
        rename->panel().setBottomToolbarImage(QPixmap(
            session_.actions().system.pathForResource(kToolbarImageName, QStringLiteral("png"))));
    layOutWindow();
    window().awakeFromNib();
    attributeFields_->leftPanelLoadControls();
}

// Defaulted here because the header only forward-declares XTSearchTable, and unique_ptr needs the
// complete type to delete it.
OrvellaNib::~OrvellaNib() = default;

OrvellaWindow& OrvellaNib::window()
{
    // Unchecked cast; it holds because the window factory in XTensionBrowserHost makes an
    // OrvellaWindow.
    return static_cast<OrvellaWindow&>(session_.window());
}

void OrvellaNib::registerActions(BrowserActions& actions)
{
    // The images are the XTension's bundle's, not the host program's.
    actions.system.pathForResource = [this](const QString& name, const QString& type) {
        // Without a bundle the path is empty, so a pixmap loaded from it is null and the image is
        // simply absent.
        return bundle_ ? bundle_->pathForResource(name, type) : QString();
    };
    options_.registerActions(actions);
    panels_.registerActions(actions);
    links_.registerActions(actions);
    searchTable_->installAsSearchTool(session_.panels(), actions);
    attributeFields_->registerActions(actions);
}

void OrvellaNib::layOutWindow()
{
    MainWindow& mainWindow = session_.mainWindow();
    // The host's menus are the only menus; the window has no find-in-list field.
    mainWindow.menuBar()->hide();
    mainWindow.findInListTextField()->hide();
    // With the menu bar hidden, the preferences get a key of their own. The main window is the
    // shortcut's parent and deletes it.
    auto* preferences = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), &mainWindow);
    QObject::connect(
        preferences, &QShortcut::activated, &panels_, &OrvellaPanels::preferencesMenuAction);
}

} // namespace xtension
