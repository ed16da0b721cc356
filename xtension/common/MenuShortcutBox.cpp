/*
 * Builds the group box for the menu shortcut and ties its controls to the stored preferences.
 * loadControls() copies the store into the controls; a user's change goes the other way, into the
 * store and then on to the shortcutChanged callback. The store is written first because the
 * callback takes no arguments and has to find the new value there.
 */
#include "xtension/common/MenuShortcutBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

#include <utility>

namespace xtension {

namespace {

// OrvellaMenu reads the shortcut under these same four names, so they have to change together.
const QString kMenuKeystrokeTypeKey = QStringLiteral("menuKeystrokeType");
const QString kUseShiftKey = QStringLiteral("menuKeystrokeUseShift");
const QString kUseOptionKey = QStringLiteral("menuKeystrokeUseOption");
const QString kUseControlKey = QStringLiteral("menuKeystrokeUseControl");
constexpr int kFunctionKeys = 15;

} // namespace

MenuShortcutBox::MenuShortcutBox(std::function<void()> shortcutChanged, QObject* parent)
    : QObject(parent)
    , shortcutChanged_(std::move(shortcutChanged))
{
    auto* box = new QGroupBox(tr("Menu Shortcut"));
    auto* form = new QFormLayout(box);
    menuKeystrokePopUp_ = new QComboBox(box);
    // The entry's index is the stored value, one less than the key's number: index 0 is F1, 12 is
    // F13 and 14 is F15. Another order or a gap would change the meaning of stored preferences.
    for (int key = 1; key <= kFunctionKeys; ++key)
        menuKeystrokePopUp_->addItem(QStringLiteral("F%1").arg(key));
    form->addRow(tr("Kestrin Orvella... shortcut:"), menuKeystrokePopUp_);
    useShift_ = new QCheckBox(tr("Shift"), box);
    useOption_ = new QCheckBox(tr("Option"), box);
    useControl_ = new QCheckBox(tr("Control"), box);
    form->addRow(QString(), useShift_);
    form->addRow(QString(), useOption_);
    form->addRow(QString(), useControl_);
    box_ = box;

    // QComboBox::activated and QCheckBox::clicked come from the user's actions, not from
    // setCurrentIndex() or setChecked(), so loadControls() does not write back what it has just
    // read.
    connect(menuKeystrokePopUp_, &QComboBox::activated, this,
        &MenuShortcutBox::menuKeystrokePopUpAction);
    const std::pair<QCheckBox*, const QString*> modifiers[] = { { useShift_, &kUseShiftKey },
        { useOption_, &kUseOptionKey }, { useControl_, &kUseControlKey } };
    for (const auto& [button, key] : modifiers) {
        // The key is captured as a pointer to a constant of this file, which outlives the local
        // array.
        connect(button, &QCheckBox::clicked, this,
            [this, button, key] { menuKeystrokeModifierButtonAction(button, *key); });
    }
}

void MenuShortcutBox::loadControls()
{
    menuKeystrokePopUp_->setCurrentIndex(int(getGlobal(kMenuKeystrokeTypeKey).toLongLong()));
    useShift_->setChecked(getGlobal(kUseShiftKey).toBool());
    useOption_->setChecked(getGlobal(kUseOptionKey).toBool());
    useControl_->setChecked(getGlobal(kUseControlKey).toBool());
}

void MenuShortcutBox::menuKeystrokePopUpAction()
{
    setGlobal(qint64(menuKeystrokePopUp_->currentIndex()), kMenuKeystrokeTypeKey);
    shortcutChanged_();
}

void MenuShortcutBox::menuKeystrokeModifierButtonAction(QCheckBox* button, const QString& key)
{
    // The box has already switched when clicked is emitted, so isChecked() is the new state.
    setGlobal(button->isChecked(), key);
    shortcutChanged_();
}

} // namespace xtension
