/*
 * Connects the options sheet's controls to the stored preferences and to the rest of the browser.
 * A change by the user runs a handler that works out the new value with the sheet model's
 * functions, stores it with setGlobal and then calls the actions that bring the list, sorting or
 * thumbnails up to date. Storing comes first, so that whatever those actions read is already the
 * new value. In the other direction, optionsPanelLoadControls copies the preferences into the
 * controls and runs each time before the sheet opens.
 */
#include "browser/options/OptionsAndPreferences.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/ListRoutines.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"
#include "platform/appkit/Sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

OptionsAndPreferences::OptionsAndPreferences(QWidget& mainWindow, const BrowserActions& actions,
    const BrowserProfile& profile, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , actions_(actions)
    , profile_(profile)
    , preferencesWindow_(new OptionsSheet(&mainWindow))
{
    connectControls();
}

// The stored functions capture this, so this object must live as long as they can be called. A
// later registration of the same action replaces the one made here.
void OptionsAndPreferences::registerActions(BrowserActions& actions)
{
    OptionsActions& options = actions.options;
    options.preferencesMenuAction = [this] { preferencesMenuAction(); };
    options.optionsPanelLoadControls = [this] { optionsPanelLoadControls(); };
    options.updateColumnWidthsFields = [this] { updateColumnWidthsFields(); };
    options.adjustThumbnailColumnsForNewRowHeight
        = [this] { adjustThumbnailColumnsForNewRowHeight(); };
    options.switchButtonAction
        = [this](qint64 optionsSwitch) { switchButtonAction(OptionsSwitch(optionsSwitch)); };
}

// The signals used are activated, textEdited and clicked, which setCurrentIndex, setText and
// setChecked do not emit. With currentIndexChanged, textChanged or toggled instead, loading the
// sheet would write preferences and trigger reloads.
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
    // The index is cast straight to OptionsSwitch, so the enumerators must stay numbered from 0
    // without gaps and kOptionsSwitchCount must match them.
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
    // The options sheet is ended first, so the main window is free of it when the About panel
    // comes up.
    closeButtonAction();
    actions_.system.showAboutPanel();
}

void OptionsAndPreferences::optionsPanelLoadControls()
{
    OptionsSheet& sheet = *preferencesWindow_;
    const OptionsSheetControls controls = OptionsSheetControlsFrom(Globals::preferenceValue);
    for (std::size_t i = 0; i < kOptionsSwitchCount; ++i)
        sheet.switchButton(OptionsSwitch(i))->setChecked(controls.switches[i]);
    // The stored number is used directly as an item index, which works because the pop-up's
    // separator takes up index 1.
    sheet.doubleClickPopUp()->setCurrentIndex(int(controls.doubleClickAction));
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        const std::size_t c = std::size_t(column);
        sheet.columnPopUp(column)->setCurrentIndex(int(controls.columnOptions[c]));
        sheet.columnWidthTextField(column)->setEnabled(controls.widthFieldsEnabled[c]);
    }
    // Matches the check in resetWindowSizeButtonAction, which does not resize a full-screen
    // window. The state is taken only when the controls are loaded.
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
    // With a row size of 60, each Thumbnail column gets 64 and the others keep their width. All
    // the widths are then written back, the unchanged ones included, before the list is told to
    // apply them.
    const ListColumnWidths widths = WidthsForThumbnailColumns(CurrentColumnOptions(),
        CurrentColumnWidths(), getGlobal(QStringLiteral("listViewRowSize")).toLongLong());
    for (qint64 column = 0; column < kListColumnCount; ++column)
        setGlobal(widths[std::size_t(column)], WidthColumnKey(column));
    actions_.list.setListViewColumnWidths();
    updateColumnWidthsFields();
}

void OptionsAndPreferences::columnPopUpAction(qint64 column)
{
    QComboBox* popUp = preferencesWindow_->columnPopUp(column);
    QLineEdit* field = preferencesWindow_->columnWidthTextField(column);
    // The old option has to be read before the new one is stored below, since the result depends
    // on both. For a column 120 wide, going from one attribute to another keeps 120, choosing None
    // gives 0, and choosing an attribute after that gives 70, not the earlier 120.
    const ColumnChoice choice = ChooseColumnOption(getGlobal(OptionsColumnKey(column)).toLongLong(),
        popUp->currentIndex(), getGlobal(WidthColumnKey(column)).toLongLong());
    field->setEnabled(choice.widthFieldEnabled);
    field->setText(QString::number(choice.width));

    const QVariantMap preferences = ColumnChoicePreferences(column, choice);
    for (auto it = preferences.begin(); it != preferences.end(); ++it)
        setGlobal(it.value(), it.key());
    actions_.list.setListViewColumnWidths();
    actions_.list.setListColumnTitle(column, choice.option);

    // The list is still ordered by the column's former attribute, so the sort is run again through
    // the header click path. Column 3, for example, is passed as header item 604. The new option
    // must be stored by now.
    if (getGlobal(QStringLiteral("sortColumn")).toLongLong() == column)
        actions_.sorting.handleClickOnColumnHeader(kFirstColumnHeaderItemID + column);
    popUp->update();
}

void OptionsAndPreferences::simulateColumnPopUpAction(qint64 column, qint64 option)
{
    if (column >= 0 && column < kListColumnCount) {
        // Setting the index does not emit activated, so the handler is called directly. It reads
        // the option back from the pop-up, which is why the index is set first. A column out of
        // range changes nothing, but the list is still redisplayed.
        preferencesWindow_->columnPopUp(column)->setCurrentIndex(int(option));
        columnPopUpAction(column);
    }
    actions_.list.redisplayList();
}

void OptionsAndPreferences::controlTextDidChange(qint64 column)
{
    // A field being emptied or holding a refused number changes nothing.
    const std::optional<qint64> width
        = ColumnWidthFromText(preferencesWindow_->columnWidthTextField(column)->text());
    // The field is not rewritten here, so the user can clear it and type on; the last accepted
    // width stays stored meanwhile.
    if (!width)
        return;
    setGlobal(*width, WidthColumnKey(column));
    actions_.list.setListViewColumnWidths();
}

void OptionsAndPreferences::switchButtonAction(OptionsSwitch control)
{
    const OptionsSwitchRule rule = OptionsSwitchRuleFor(control);
    QCheckBox* button = preferencesWindow_->switchButton(control);
    // After a click the button already has its new state. Where the rule stores the button's
    // state, a caller that comes without a click must set the button beforehand; where it inverts,
    // the button is ignored and a stored false becomes true.
    const bool value
        = OptionsSwitchNewValue(control, button->isChecked(), getGlobal(rule.key).toBool());
    setGlobal(value, rule.key);
    // The button shows what is stored, also when the stored value was inverted.
    button->setChecked(value);

    switch (rule.followUp) {
    case SwitchFollowUp::ReloadTable:
        actions_.list.reloadPictureTable();
        break;
    case SwitchFollowUp::DisplaySelectedImagesWhenOn:
        if (value)
            actions_.window.displaySelectedImages();
        break;
    case SwitchFollowUp::DeselectAndRebuild:
        // The selection is cleared before the list is rebuilt, because a filter change can remove
        // or move the rows it refers to. The panel and buttons are refreshed once the table has
        // its new rows, and thumbnails come last.
        actions_.list.deselectAllListRows();
        actions_.sorting.forceResortOfPictureList();
        actions_.list.reloadPictureTable();
        RefreshLeftPanelAndButtons();
        actions_.thumbnails.createThumbnailsIfNeeded();
        break;
    case SwitchFollowUp::FullReload:
        actions_.window.resetAndLoadAgain();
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
    if (profile_.userGuideResource.isEmpty())
        return;
    // An empty path means the bundle has no such PDF, and then nothing is opened.
    const QString path
        = actions_.system.pathForResource(profile_.userGuideResource, QStringLiteral("pdf"));
    if (!path.isEmpty())
        actions_.system.openFile(path, nullptr);
}
