/*
 * Puts the controls of the options sheet, and an optional extra box, into a scrolling panel
 * instead of a sheet, and gives the About action its own modal window. The preferences themselves
 * are still handled by OptionsAndPreferences, whose sheet widget is moved here and whose loading
 * function is called first. Registering replaces two of the browser's actions, so loading and
 * About requests arrive at this class.
 */
#include "browser/options/OrvellaOptions.h"

#include "browser/core/BrowserActions.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "platform/appkit/ModalSession.h"
#include "platform/appkit/Sheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace xtension {

OrvellaOptions::OrvellaOptions(OptionsAndPreferences& options, QWidget& mainWindow,
    OptionsPanelBox box, const QString& aboutText, QObject* parent)
    : QObject(parent)
    , options_(options)
    , box_(std::move(box))
    , mainWindow_(mainWindow)
{
    // Created without a parent, so the panel is a separate widget until something places it in a
    // window.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    // The sheet's controls, on the panel instead of a sheet: nothing closes it but the area.
    OptionsSheet& sheet = options_.preferencesWindow();
    // The Qt::Widget flag drops the dialog's window flags, so the sheet is laid out inside the
    // panel. From here on content owns it, although OptionsAndPreferences keeps its pointer, so
    // that object must not use the sheet after the panel is gone.
    sheet.setParent(content, Qt::Widget);
    sheet.closeButton()->hide();
    sheet.userGuideButton()->hide();
    // The XTension never takes over the host's selection.
    sheet.switchButton(OptionsSwitch::DisplayPictureSelections)->hide();
    column->addWidget(&sheet);
    if (box_.box) {
        box_.box->setParent(content);
        column->addWidget(box_.box);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    panel_ = scroll;
    makeAboutWindow(aboutText);
}

void OrvellaOptions::makeAboutWindow(const QString& aboutText)
{
    aboutWindow_ = new QDialog(&mainWindow_);
    aboutWindow_->setObjectName(QStringLiteral("aboutWindow"));
    aboutWindow_->setWindowTitle(tr("About Kestrin Orvella"));
    auto* column = new QVBoxLayout(aboutWindow_);
    auto* text = new QLabel(aboutWindow_);
    text->setText(aboutText);
    text->setWordWrap(true);
    column->addWidget(text);
    closeAboutWindowButton_ = new QPushButton(tr("Close"), aboutWindow_);
    closeAboutWindowButton_->setDefault(true);
    column->addWidget(closeAboutWindowButton_, 0, Qt::AlignRight);
    connect(closeAboutWindowButton_, &QPushButton::clicked, this,
        &OrvellaOptions::closeAboutWindowButtonAction);
}

void OrvellaOptions::registerActions(BrowserActions& actions)
{
    // OptionsAndPreferences registers this same action, so this call has to come after its own;
    // otherwise the extra box would not be loaded.
    actions.options.optionsPanelLoadControls = [this] { optionsPanelLoadControls(); };
    actions.system.showAboutPanel = [this] { aboutButtonAction(); };
}

void OrvellaOptions::optionsPanelLoadControls()
{
    options_.optionsPanelLoadControls();
    if (box_.loadControls)
        box_.loadControls();
}

void OrvellaOptions::aboutButtonAction()
{
    // The callback runs when the sheet ends and stops the modal session started below. If the
    // sheet cannot begin, no session is started, as nothing would end it.
    if (!appkit::beginSheet(aboutWindow_, &mainWindow_, [](int) { appkit::stopModal(); }))
        return;
    appkit::runModalForWindow(aboutWindow_);
}

void OrvellaOptions::closeAboutWindowButtonAction()
{
    // Ending the sheet is enough to leave the modal session, through the callback given in
    // aboutButtonAction.
    appkit::endSheet(aboutWindow_, appkit::ModalResponseStop);
}

} // namespace xtension
