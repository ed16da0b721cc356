/*
 * Builds the whole window in member order: the exports come before the session whose host takes
 * them, and the session before the tools, options and panels constructed from it. The constructor
 * body then adjusts controls of the finished session, adds the attribute fields and registers the
 * actions. Destruction runs in reverse, so the tools go before the session and the session before
 * the exports.
 */
#include "indesign/v6/InDesign6Nib.h"

#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "browser/tools/info/XTAttributeFieldsPanel.h"
#include "browser/views/MainWindow.h"
#include "indesign/v6/InDesign6Window.h"
#include "platform/carbon/KeyMap.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

InDesign6Nib::InDesign6Nib(BrowserProfile profile, InDesignDocuments& documents,
    indesign::InDesignRequests& glue, const ScriptChannel& channel,
    softwareupdate::Updater& updater, InDesign6WindowForm windowForm)
    : exports_(glue)
    , session_(std::move(profile),
          InDesign6Host(documents, glue, channel, exports_, std::move(windowForm)))
    , linkTool_(session_, channel)
    , updates_(
          updater, session_.profile().programName, [this] { session_.window().doneButtonAction(); })
    , options_(session_.options(), session_.mainWindow(),
          { updates_.box(), [this] { updates_.loadUpdateControls(); } },
          QObject::tr("<b>Kestrin Orvella</b><p>Catalogues every picture placed in the front "
                      "InDesign document and acts on the chosen ones.</p>"))
    , panels_(session_.mainWindow(), session_.panels(), options_.panel(), session_.actions())
    , search_(session_)
{
    // This application follows InDesign's selection, as the options let it.
    session_.options()
        .preferencesWindow()
        .switchButton(OptionsSwitch::DisplayPictureSelections)
        ->show();
    // Its window has no find-in-list field.
    session_.mainWindow().findInListTextField()->hide();
    attributeFields_ = new xtension::XTAttributeFieldsPanel(session_.leftPanel());
    // Has to follow the line above, as it dereferences attributeFields_, which is null until then.
    registerActions(session_.actions());
    // The grid's clicks read the keys and the button held from the first click on.
    InstallKeyMapMonitor(QCoreApplication::instance());
}

InDesign6Nib::~InDesign6Nib() = default;

InDesign6Window& InDesign6Nib::window()
{
    // The cast is unchecked; it relies on the window form returning an InDesign6Window.
    return static_cast<InDesign6Window&>(session_.window());
}

void InDesign6Nib::registerActions(BrowserActions& actions)
{
    options_.registerActions(actions);
    panels_.registerActions(actions);
    attributeFields_->registerActions(actions);
    // The earlier callback is copied into the new one before the assignment replaces it, so the
    // browser's controls load first and the attribute fields after them. Calling through
    // actions.tools inside the lambda would call the lambda itself without end.
    actions.tools.loadToolControls = [browserControls = actions.tools.loadToolControls, this] {
        browserControls();
        attributeFields_->leftPanelLoadControls();
    };
}
