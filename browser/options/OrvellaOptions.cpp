#include "browser/options/OrvellaOptions.h"

#include "browser/core/BrowserActions.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "platform/appkit/ModalSession.h"
#include "platform/appkit/Sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace xtension {

namespace {

const QString kMenuKeystrokeTypeKey = QStringLiteral("menuKeystrokeType");
const QString kUseShiftKey = QStringLiteral("menuKeystrokeUseShift");
const QString kUseOptionKey = QStringLiteral("menuKeystrokeUseOption");
const QString kUseControlKey = QStringLiteral("menuKeystrokeUseControl");
constexpr int kFunctionKeys = 15;

} // namespace

OrvellaOptions::OrvellaOptions(OptionsAndPreferences& options, QWidget& mainWindow,
    std::function<void()> shortcutChanged, QObject* parent)
    : QObject(parent)
    , options_(options)
    , shortcutChanged_(std::move(shortcutChanged))
    , mainWindow_(mainWindow)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    // The sheet's controls, on the panel instead of a sheet: nothing closes it but the area.
    OptionsSheet& sheet = options_.preferencesWindow();
    sheet.setParent(content, Qt::Widget);
    sheet.closeButton()->hide();
    sheet.userGuideButton()->hide();
    // The XTension never takes over the host's selection.
    sheet.switchButton(OptionsSwitch::DisplayPictureSelections)->hide();
    column->addWidget(&sheet);
    column->addWidget(makeShortcutBox(content));
    column->addStretch(1);
    scroll->setWidget(content);
    panel_ = scroll;
    makeAboutWindow();
}

QWidget* OrvellaOptions::makeShortcutBox(QWidget* parent)
{
    auto* box = new QGroupBox(tr("Menu Shortcut"), parent);
    auto* form = new QFormLayout(box);
    menuKeystrokePopUp_ = new QComboBox(box);
    for (int key = 1; key <= kFunctionKeys; ++key)
        menuKeystrokePopUp_->addItem(QStringLiteral("F%1").arg(key));
    form->addRow(tr("Kestrin Orvella... shortcut:"), menuKeystrokePopUp_);
    useShift_ = new QCheckBox(tr("Shift"), box);
    useOption_ = new QCheckBox(tr("Option"), box);
    useControl_ = new QCheckBox(tr("Control"), box);
    form->addRow(QString(), useShift_);
    form->addRow(QString(), useOption_);
    form->addRow(QString(), useControl_);

    connect(menuKeystrokePopUp_, &QComboBox::activated, this,
        &OrvellaOptions::menuKeystrokePopUpAction);
    const std::pair<QCheckBox*, const QString*> modifiers[] = { { useShift_, &kUseShiftKey },
        { useOption_, &kUseOptionKey }, { useControl_, &kUseControlKey } };
    for (const auto& [button, key] : modifiers) {
        connect(button, &QCheckBox::clicked, this,
            [this, button, key] { menuKeystrokeModifierButtonAction(button, *key); });
    }
    return box;
}

void OrvellaOptions::makeAboutWindow()
{
    aboutWindow_ = new QDialog(&mainWindow_);
    aboutWindow_->setObjectName(QStringLiteral("aboutWindow"));
    aboutWindow_->setWindowTitle(tr("About Kestrin Orvella"));
    auto* column = new QVBoxLayout(aboutWindow_);
    auto* text = new QLabel(aboutWindow_);
    text->setText(tr("<b>Kestrin Orvella</b><p>Catalogues every picture placed in the current "
                     "QuarkXPress layout and acts on the chosen ones.</p>"));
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
    actions.options.optionsPanelLoadControls = [this] { optionsPanelLoadControls(); };
    actions.system.showAboutPanel = [this] { aboutButtonAction(); };
}

void OrvellaOptions::optionsPanelLoadControls()
{
    options_.optionsPanelLoadControls();
    menuKeystrokePopUp_->setCurrentIndex(int(getGlobal(kMenuKeystrokeTypeKey).toLongLong()));
    useShift_->setChecked(getGlobal(kUseShiftKey).toBool());
    useOption_->setChecked(getGlobal(kUseOptionKey).toBool());
    useControl_->setChecked(getGlobal(kUseControlKey).toBool());
}

void OrvellaOptions::menuKeystrokePopUpAction()
{
    setGlobal(qint64(menuKeystrokePopUp_->currentIndex()), kMenuKeystrokeTypeKey);
    shortcutChanged_();
}

void OrvellaOptions::menuKeystrokeModifierButtonAction(QCheckBox* button, const QString& key)
{
    setGlobal(button->isChecked(), key);
    shortcutChanged_();
}

void OrvellaOptions::aboutButtonAction()
{
    if (!appkit::beginSheet(aboutWindow_, &mainWindow_, [](int) { appkit::stopModal(); }))
        return;
    appkit::runModalForWindow(aboutWindow_);
}

void OrvellaOptions::closeAboutWindowButtonAction()
{
    appkit::endSheet(aboutWindow_, appkit::ModalResponseStop);
}

} // namespace xtension
