#include "browser/options/OptionsAndPreferences.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/options/AboutPanel.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"
#include "platform/appkit/Sheet.h"
#include "platform/workspace/Bundle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

OptionsAndPreferences* gSharedOptions = nullptr;

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Runs a hook of gToolHooks as it is when the action runs, not when it was bound.
std::function<void()> toolHook(std::function<void()> ToolHooks::*hook)
{
    return [hook] { call(gToolHooks.*hook); };
}

} // namespace

OptionsActions OptionsActions::application()
{
    OptionsActions actions;
    actions.handleClickOnColumnHeader = [](qint64 headerItemID) {
        if (gToolHooks.handleClickOnColumnHeader)
            gToolHooks.handleClickOnColumnHeader(headerItemID);
    };
    actions.reloadPictureTable = ReloadPictureTable;
    actions.deselectAllListRows = DeselectAllListRows;
    actions.forceResortOfPictureList = toolHook(&ToolHooks::forceResortOfPictureList);
    actions.refreshLeftPanelAndButtons = RefreshLeftPanelAndButtons;
    actions.createThumbnailsIfNeeded = toolHook(&ToolHooks::createThumbnailsIfNeeded);
    actions.displaySelectedImages = DisplaySelectedImages;
    actions.resetAndLoadAgain = [] {
        if (Window* window = Window::sharedWindowInstance())
            window->resetAndLoadAgain();
    };
    actions.userGuidePath = [] {
        const std::optional<NSBundle> bundle = NSBundle::mainBundle();
        return bundle ? bundle->pathForResource(kUserGuideResourceName, QStringLiteral("pdf"))
                      : QString();
    };
    actions.openWithDefaultApplication
        = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return actions;
}

OptionsAndPreferences::OptionsAndPreferences(
    QWidget& mainWindow, OptionsActions actions, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , actions_(std::move(actions))
    , preferencesWindow_(new OptionsSheet(&mainWindow))
{
    if (!gSharedOptions)
        gSharedOptions = this;
    if (!actions_.showAboutPanel)
        actions_.showAboutPanel = [this] { ShowAboutPanel(&mainWindow_); };
    connectControls();
}

OptionsAndPreferences::~OptionsAndPreferences()
{
    if (gSharedOptions == this)
        gSharedOptions = nullptr;
}

OptionsAndPreferences* OptionsAndPreferences::sharedOptionsAndPreferencesInstance()
{
    return gSharedOptions;
}

void OptionsAndPreferences::connectControls()
{
    OptionsSheet& sheet = *preferencesWindow_;
    // Only the user's changes act: loading the controls sets them without a signal here.
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        connect(sheet.columnPopUp(column), &QComboBox::activated, this,
            [this, column] { columnPopUpAction(column); });
        connect(sheet.columnWidthTextField(column), &QLineEdit::textEdited, this,
            [this, column] { controlTextDidChange(column); });
    }
    for (std::size_t i = 0; i < kOptionsSwitchCount; ++i) {
        connect(sheet.switchButton(OptionsSwitch(i)), &QCheckBox::clicked, this,
            [this, i] { switchButtonAction(OptionsSwitch(i)); });
    }
    connect(sheet.doubleClickPopUp(), &QComboBox::activated, this,
        &OptionsAndPreferences::doubleClickPopUpAction);
    connect(sheet.resetWindowSizeButton(), &QPushButton::clicked, this,
        &OptionsAndPreferences::resetWindowSizeButtonAction);
    connect(sheet.aboutButton(), &QPushButton::clicked, this,
        &OptionsAndPreferences::aboutButtonAction);
    connect(sheet.userGuideButton(), &QPushButton::clicked, this,
        &OptionsAndPreferences::launchUserGuide);
    connect(sheet.closeButton(), &QPushButton::clicked, this,
        &OptionsAndPreferences::closeButtonAction);
}

void OptionsAndPreferences::preferencesMenuAction()
{
    openPreferencesButtonAction();
}

void OptionsAndPreferences::openPreferencesButtonAction()
{
    optionsPanelLoadControls();
    appkit::beginSheet(preferencesWindow_, &mainWindow_, {});
}

void OptionsAndPreferences::closeButtonAction()
{
    appkit::endSheet(preferencesWindow_, appkit::ModalResponseStop);
}

void OptionsAndPreferences::aboutButtonAction()
{
    closeButtonAction();
    call(actions_.showAboutPanel);
}

void OptionsAndPreferences::optionsPanelLoadControls()
{
    OptionsSheet& sheet = *preferencesWindow_;
    const OptionsSheetControls controls = OptionsSheetControlsFrom(Globals::getPreferencesValue());
    for (std::size_t i = 0; i < kOptionsSwitchCount; ++i)
        sheet.switchButton(OptionsSwitch(i))->setChecked(controls.switches[i]);
    sheet.doubleClickPopUp()->setCurrentIndex(int(controls.doubleClickAction));
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        const std::size_t c = std::size_t(column);
        sheet.columnPopUp(column)->setCurrentIndex(int(controls.columnOptions[c]));
        sheet.columnWidthTextField(column)->setEnabled(controls.widthFieldsEnabled[c]);
    }
    sheet.resetWindowSizeButton()->setEnabled(!mainWindow_.window()->isFullScreen());
    updateColumnWidthsFields();
}

void OptionsAndPreferences::updateColumnWidthsFields()
{
    const ListColumnWidths widths = CurrentColumnWidths();
    for (qint64 column = 0; column < kListColumnCount; ++column)
        preferencesWindow_->columnWidthTextField(column)->setText(
            QString::number(widths[std::size_t(column)]));
}

void OptionsAndPreferences::adjustThumbnailColumnsForNewRowHeight()
{
    const ListColumnWidths widths = WidthsForThumbnailColumns(CurrentColumnOptions(),
        CurrentColumnWidths(), getGlobal(QStringLiteral("listViewRowSize")).toLongLong());
    for (qint64 column = 0; column < kListColumnCount; ++column)
        setGlobal(widths[std::size_t(column)], WidthColumnKey(column));
    call(actions_.setListViewColumnWidths);
    updateColumnWidthsFields();
}

void OptionsAndPreferences::columnPopUpAction(qint64 column)
{
    QComboBox* popUp = preferencesWindow_->columnPopUp(column);
    QLineEdit* field = preferencesWindow_->columnWidthTextField(column);
    const ColumnChoice choice = ChooseColumnOption(getGlobal(OptionsColumnKey(column)).toLongLong(),
        popUp->currentIndex(), getGlobal(WidthColumnKey(column)).toLongLong());
    field->setEnabled(choice.widthFieldEnabled);
    field->setText(QString::number(choice.width));

    const QVariantMap preferences = ColumnChoicePreferences(column, choice);
    for (auto it = preferences.begin(); it != preferences.end(); ++it)
        setGlobal(it.value(), it.key());
    call(actions_.setListViewColumnWidths);
    if (actions_.setListColumnTitle)
        actions_.setListColumnTitle(column, choice.option);

    if (getGlobal(QStringLiteral("sortColumn")).toLongLong() == column
        && actions_.handleClickOnColumnHeader)
        actions_.handleClickOnColumnHeader(kFirstColumnHeaderItemID + column);
    popUp->update();
}

void OptionsAndPreferences::simulateColumnPopUpAction(qint64 column, qint64 option)
{
    if (column >= 0 && column < kListColumnCount) {
        preferencesWindow_->columnPopUp(column)->setCurrentIndex(int(option));
        columnPopUpAction(column);
    }
    call(actions_.redisplayList);
}

void OptionsAndPreferences::controlTextDidChange(qint64 column)
{
    // A field being emptied or holding a refused number changes nothing.
    const std::optional<qint64> width
        = ColumnWidthFromText(preferencesWindow_->columnWidthTextField(column)->text());
    if (!width)
        return;
    setGlobal(*width, WidthColumnKey(column));
    call(actions_.setListViewColumnWidths);
}

void OptionsAndPreferences::switchButtonAction(OptionsSwitch control)
{
    const OptionsSwitchRule rule = OptionsSwitchRuleFor(control);
    QCheckBox* button = preferencesWindow_->switchButton(control);
    const bool value
        = OptionsSwitchNewValue(control, button->isChecked(), getGlobal(rule.key).toBool());
    setGlobal(value, rule.key);
    // The button shows what is stored, also when the stored value was inverted.
    button->setChecked(value);

    switch (rule.followUp) {
    case SwitchFollowUp::ReloadTable:
        call(actions_.reloadPictureTable);
        break;
    case SwitchFollowUp::DisplaySelectedImagesWhenOn:
        if (value)
            call(actions_.displaySelectedImages);
        break;
    case SwitchFollowUp::DeselectAndRebuild:
        call(actions_.deselectAllListRows);
        call(actions_.forceResortOfPictureList);
        call(actions_.reloadPictureTable);
        call(actions_.refreshLeftPanelAndButtons);
        call(actions_.createThumbnailsIfNeeded);
        break;
    case SwitchFollowUp::FullReload:
        call(actions_.resetAndLoadAgain);
        break;
    }
}

void OptionsAndPreferences::doubleClickPopUpAction()
{
    setGlobal(
        qint64(preferencesWindow_->doubleClickPopUp()->currentIndex()), kDoubleClickActionKey);
}

void OptionsAndPreferences::resetWindowSizeButtonAction()
{
    QWidget* window = mainWindow_.window();
    if (window->isFullScreen())
        return;
    window->resize(kResetWindowWidth, kResetWindowHeight);
}

void OptionsAndPreferences::launchUserGuide()
{
    const QString path = actions_.userGuidePath ? actions_.userGuidePath() : QString();
    if (!path.isEmpty() && actions_.openWithDefaultApplication)
        actions_.openWithDefaultApplication(path);
}

void HandleOptionsPanelLoadControls()
{
    if (OptionsAndPreferences* options
        = OptionsAndPreferences::sharedOptionsAndPreferencesInstance())
        options->optionsPanelLoadControls();
}

void UpdateColumnWidthsFields()
{
    if (OptionsAndPreferences* options
        = OptionsAndPreferences::sharedOptionsAndPreferencesInstance())
        options->updateColumnWidthsFields();
}

void AdjustThumbnailColumnsForNewRowHeight()
{
    if (OptionsAndPreferences* options
        = OptionsAndPreferences::sharedOptionsAndPreferencesInstance())
        options->adjustThumbnailColumnsForNewRowHeight();
}
