/*
 * Runs the rename panel, whose controls edit the shared rename settings directly, with no separate
 * step to apply them. Opening fills the pop-ups, copies the settings into the controls and then
 * runs the handlers a click would run, so visibility, enabled state and the example come from the
 * same code both times. Later events are routed by item number to a handler that reads its control
 * and stores the setting; those that change the new name also rebuild the example. The item calls
 * carry no dialog id, so they act on the current dialog.
 */
#include "carbon/common/RenamePanel.h"

#include "browser/prefs/Globals.h"
#include "browser/tools/rename/NewNameComposition.h"
#include "browser/tools/rename/RenamePanelRules.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/RenameSettings.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace carbon {

std::int32_t G_RENAMEDIALOGID = 0;
XTWindowRef G_RENAMEWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kRenameDialog = 25214;
constexpr std::int16_t kRenamePanel = 3;
constexpr std::int16_t kClosePicture = 25620;

namespace menu {
enum : std::int16_t {
    Subject = 25240,
    Condition = 25241,
    Action = 25242,
    Component = 25243,
    SerialFormat = 25244,
};
} // namespace menu

namespace item {
enum : std::int16_t {
    RenameButton = 2,
    EveryPicture = 3,
    ByCondition = 4,
    Subject = 5,
    Condition = 6,
    Phrase = 7,
    Action = 8,
    FirstComponent = 9, // then every 6th: pop-up, custom text, label, start, label, step
    Example = 39,
    LeadingZeros = 40,
    Digits = 41,
    SerialFormat = 42,
    ResetSerials = 43,
    RemoveExtension = 44,
    CaseSensitive = 45,
    Title = 50,
    Subtitle = 51,
    Close = 102,
};
} // namespace item

constexpr std::int16_t kComponentStride = 6;
// Five rows of six items take 9 to 38, which ends right before the example at 39: a sixth
// component or a longer row would run into the fixed items.
constexpr std::int16_t kLastComponentItem = item::FirstComponent + 5 * kComponentStride - 1;
// The action rows that need a matching phrase.
constexpr std::array<std::int32_t, 6> kPhraseActionRows { 0, 3, 4, 8, 9, 10 };

std::int16_t componentPopUp(int component)
{
    return std::int16_t(item::FirstComponent + component * kComponentStride);
}

// Component 0 to 4 of a pop-up or of one of its fields; -1 for another item.
int componentOf(std::int16_t it)
{
    if (it < item::FirstComponent || it > kLastComponentItem)
        return -1;
    return (it - item::FirstComponent) / kComponentStride;
}

// Components count from 0 but the setting keys from 1: component 0 with "renameSerialStart" gives
// "renameSerialStart1".
QString numbered(const char* key, int component)
{
    return QString::fromLatin1(key) + QString::number(component + 1);
}

void setItemValue(std::int16_t it, std::int64_t value)
{
    Host<XTOp::xdSetItemValue>(it, std::int32_t(value));
}

void setShown(std::int16_t it, bool shown)
{
    if (shown)
        Enable1Control(it);
    else
        Hide1Control(it);
}

// Differs from setShown in the off state alone: here the item stays visible but disabled. Both
// switch on with Enable1Control, so enabling a hidden item shows it too.
void setEnabled(std::int16_t it, bool enabled)
{
    if (enabled)
        Enable1Control(it);
    else
        Disable1Control(it);
}

QString fieldText(std::int16_t it)
{
    LocalString text;
    xd_edt_get(it, &text, 0, 0);
    return text.toQString();
}

// The number fields and their ranges.
struct NumberField {
    std::int16_t item;
    QString key;
    std::int32_t least;
    std::int32_t most;
};

// Gives the setting key and range of an item that holds a number, and nothing for other items,
// which the caller then treats as text.
std::optional<NumberField> numberField(std::int16_t it)
{
    if (it == item::Digits)
        return NumberField { it, kRenameLeadingZerosDigits, 0, 99 };
    const int component = componentOf(it);
    // The offset in the row tells the field: 3 is the start, 5 the step. Item 26 is 17 past the
    // first component, so component 2 (17 / 6) at offset 5 (17 % 6), key "renameSerialStep3".
    const int offset = component < 0 ? -1 : (it - item::FirstComponent) % kComponentStride;
    if (offset == 3)
        return NumberField { it, numbered("renameSerialStart", component), 0, 32000 };
    if (offset == 5)
        return NumberField { it, numbered("renameSerialStep", component), 1, 32000 };
    return std::nullopt;
}

// Composed from the stored settings, not from the controls, so a handler must store its value
// before calling this.
void setComposedExampleTemplate()
{
    SetStaticControlText(item::Example, ComposedExampleTemplate(CarbonNewNameSettings()));
}

void setPhraseRowsEnabled(bool enabled)
{
    for (const std::int32_t row : kPhraseActionRows)
        Host<XTOp::xdSetRowEnabled>(item::Action, row, std::uint8_t(enabled ? 1 : 0));
}

// A stored action that needs the phrase falls back to "Replace old name with new name".
void dropPhraseAction()
{
    setPhraseRowsEnabled(false);
    const std::int64_t action = GetRenameIntGlobal(kRenameThenType);
    if (std::find(kPhraseActionRows.begin(), kPhraseActionRows.end(), action)
        != kPhraseActionRows.end()) {
        // Control and setting are changed together: setting an item's value here does not store
        // it, and the pop-up would otherwise show another action than the one kept.
        setItemValue(item::Action, kActionReplaceName);
        SetRenameIntGlobal(kRenameThenType, kActionReplaceName);
    }
}

// Reads the choice from the "by condition" radio button, so both radio buttons must be set before
// this is called.
void renameTypeMatrixAction()
{
    const bool conditional = MyIsBtnChecked(item::ByCondition);
    SetRenameBooleanGlobal(kRenameConditionalRename, conditional);
    const bool onName = GetRenameIntGlobal(kRenameIfConditional1Type) == kRenameSubjectOldName;
    setEnabled(item::Subject, conditional);
    setEnabled(item::Action, conditional);
    // Condition and phrase belong to the old name as subject. For another subject they are hidden
    // outright, because setEnabled would bring them back into view.
    for (const std::int16_t it : { item::Condition, item::Phrase }) {
        if (!onName)
            Hide1Control(it);
        else
            setEnabled(it, conditional);
    }
}

void ifPopUp2Action()
{
    const std::int64_t condition = ItemValue(item::Condition, 0);
    SetRenameIntGlobal(kRenameIfConditional2Type, condition);
    // Phrase actions work on the matched phrase, and a name that does not contain it offers none.
    // Otherwise the rows come back for the old name alone, so that choosing a condition cannot
    // undo what another subject disabled.
    if (condition == kConditionDoesNotContain)
        dropPhraseAction();
    else if (GetRenameIntGlobal(kRenameIfConditional1Type) == kRenameSubjectOldName)
        setPhraseRowsEnabled(true);
}

void ifPopUp1Action()
{
    const std::int64_t subject = ItemValue(item::Subject, 0);
    // Stored before anything else: ifPopUp2Action, called below, reads the subject from the
    // setting to decide whether the phrase rows may be enabled.
    SetRenameIntGlobal(kRenameIfConditional1Type, subject);
    if (subject == kRenameSubjectSelected) {
        Hide1Control(item::Condition);
        Hide1Control(item::Phrase);
        // Conditions from "contains" upwards need the phrase that was just hidden, so the pop-up
        // goes back to "is". The control is set first because ifPopUp2Action reads its value and
        // stores it.
        if (GetRenameIntGlobal(kRenameIfConditional2Type) >= kConditionContains) {
            setItemValue(item::Condition, kConditionIs);
            ifPopUp2Action();
        }
        dropPhraseAction();
        return;
    }
    // Taken from the setting rather than the radio button: while the panel opens, this runs before
    // the radio buttons have been given their values.
    const bool conditional = GetRenameBooleanGlobal(kRenameConditionalRename);
    for (const std::int16_t it : { item::Condition, item::Phrase })
        setEnabled(it, conditional);
    setPhraseRowsEnabled(true);
}

// Stores the pop-up's code, then shows the fields which that kind of component uses. For component
// 2 the pop-up is item 21, its custom text 22, and its serial labels and fields 23 to 26.
void newNamePopUpAction(int component)
{
    const std::int16_t popup = componentPopUp(component);
    const std::int64_t code = ItemValue(popup, 0);
    SetRenameIntGlobal(numbered("renameNewNameType", component), code);
    const ComponentFields fields
        = ComponentFieldsFor(kCarbonXTensionRenameProfile.componentItem(code));
    setShown(std::int16_t(popup + 1), fields.customText);
    for (std::int16_t it = std::int16_t(popup + 2); it <= popup + 5; ++it)
        setShown(it, fields.serial);
    setComposedExampleTemplate();
}

void leadingZerosButtonAction()
{
    const bool on = MyIsBtnChecked(item::LeadingZeros);
    SetRenameBooleanGlobal(kRenameLeadingZeros, on);
    setEnabled(item::Digits, on);
    setComposedExampleTemplate();
}

void controlTextDidChange(std::int16_t it)
{
    if (it == item::Phrase) {
        // The phrase selects pictures and is not part of the composed name, so the example is left
        // alone.
        SetRenameStringGlobal(kRenameConditionalPhraseString, fieldText(it));
        return;
    }
    if (const std::optional<NumberField> field = numberField(it)) {
        // Text that is no number, such as a field just emptied, leaves the stored value as it was.
        // A number out of range is clamped for the setting, while the field keeps what was typed.
        if (const auto value = NumberFieldValue(fieldText(it), field->least, field->most))
            SetRenameIntGlobal(field->key, *value);
    } else {
        SetRenameStringGlobal(numbered("renameCustomString", componentOf(it)), fieldText(it));
    }
    setComposedExampleTemplate();
}

void loadPopUps()
{
    LoadMenuFromNib(item::Subject, menu::Subject, G_ResSpecRef);
    LoadMenuFromNib(item::Condition, menu::Condition, G_ResSpecRef);
    LoadMenuFromNib(item::Action, menu::Action, G_ResSpecRef);
    LoadMenuFromNib(item::SerialFormat, menu::SerialFormat, G_ResSpecRef);
    for (int component = 0; component < kNewNameComponentCount; ++component)
        LoadMenuFromNib(componentPopUp(component), menu::Component, G_ResSpecRef);
}

void renamePanelLoadControls()
{
    // Every row's fields are filled, including those about to be hidden, so a component switched
    // to custom text or a serial later shows its stored values.
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        const std::int16_t popup = componentPopUp(component);
        SetEditControlText(std::int16_t(popup + 1),
            GetRenameStringGlobal(numbered("renameCustomString", component)));
        SetEditControlText(std::int16_t(popup + 3),
            QString::number(GetRenameIntGlobal(numbered("renameSerialStart", component))));
        SetEditControlText(std::int16_t(popup + 5),
            QString::number(GetRenameIntGlobal(numbered("renameSerialStep", component))));
    }
    SetEditControlText(item::Phrase, GetRenameStringGlobal(kRenameConditionalPhraseString));
    // The three pop-ups get their values before any handler runs, since the handlers read the
    // controls and write what they find over the settings.
    setItemValue(item::Subject, GetRenameIntGlobal(kRenameIfConditional1Type));
    setItemValue(item::Condition, GetRenameIntGlobal(kRenameIfConditional2Type));
    setItemValue(item::Action, GetRenameIntGlobal(kRenameThenType));
    // Subject before condition: the subject's handler enables the phrase rows for an old name, and
    // the condition's handler then disables them again for "does not contain". In the other order
    // they would stay enabled.
    ifPopUp1Action();
    ifPopUp2Action();
    // The handlers may have replaced the action, so the setting is taken again from what the
    // pop-up now shows.
    SetRenameIntGlobal(kRenameThenType, ItemValue(item::Action, 0));
    const bool conditional = GetRenameBooleanGlobal(kRenameConditionalRename);
    setItemValue(item::EveryPicture, conditional ? 0 : 1);
    setItemValue(item::ByCondition, conditional ? 1 : 0);
    renameTypeMatrixAction();
    setItemValue(item::LeadingZeros, GetRenameBooleanGlobal(kRenameLeadingZeros) ? 1 : 0);
    SetEditControlText(
        item::Digits, QString::number(GetRenameIntGlobal(kRenameLeadingZerosDigits)));
    leadingZerosButtonAction();
    setItemValue(item::SerialFormat, GetRenameIntGlobal(kRenameSerialFormat));
    setItemValue(item::ResetSerials, GetRenameBooleanGlobal(kRenameSerialReset) ? 1 : 0);
    setItemValue(
        item::RemoveExtension, GetRenameBooleanGlobal(kRenameRemoveDocumentExtension) ? 1 : 0);
    setItemValue(item::CaseSensitive, GetRenameBooleanGlobal(kRenameCaseSensitive) ? 1 : 0);
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        setItemValue(componentPopUp(component),
            GetRenameIntGlobal(numbered("renameNewNameType", component)));
        // Runs after its pop-up has been set, because it stores the pop-up's value as the
        // component's type.
        newNamePopUpAction(component);
    }
    setComposedExampleTemplate();
}

void createItems()
{
    const auto create = [](std::int16_t it, std::int32_t kind, std::int32_t value = 0) {
        Host<XTOp::xdCreateItem>(it, kind, value, 0, 0);
    };
    for (const std::int16_t it : { item::Title, item::Subtitle, item::Example })
        create(it, XD_STATICTEXT);
    create(item::RenameButton, XD_BUTTON);
    create(item::EveryPicture, XD_RADIOBUTTON);
    create(item::ByCondition, XD_RADIOBUTTON);
    for (const std::int16_t it :
        { item::Subject, item::Condition, item::Action, item::SerialFormat })
        create(it, XD_POPUP);
    create(item::Phrase, XD_EDITTEXT);
    create(item::Digits, XD_EDITTEXT);
    for (const std::int16_t it :
        { item::LeadingZeros, item::ResetSerials, item::RemoveExtension, item::CaseSensitive })
        create(it, XD_CHECKBOX);
    // The kinds follow the row's offsets: edit fields at 1, 3 and 5, labels at 2 and 4.
    // numberField and newNamePopUpAction count on these places, so a change here must be made
    // there too.
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        const std::int16_t popup = componentPopUp(component);
        create(popup, XD_POPUP);
        create(std::int16_t(popup + 1), XD_EDITTEXT);
        create(std::int16_t(popup + 2), XD_STATICTEXT);
        create(std::int16_t(popup + 3), XD_EDITTEXT);
        create(std::int16_t(popup + 4), XD_STATICTEXT);
        create(std::int16_t(popup + 5), XD_EDITTEXT);
    }
    create(item::Close, XD_PICTURE, kClosePicture);
    SetControlToolTip(item::Close, "Close the rename panel");
}

void open()
{
    // The menus come first, as a pop-up's value stands for one of its rows.
    loadPopUps();
    renamePanelLoadControls();
}

void itemAction(const xdwapparamrec& record)
{
    const std::int16_t it = std::int16_t(record.item);
    // Several pop-ups act on this event alone and pass over the others they receive.
    const bool rowChosen = record.data == XDE_ROWCHOSEN;
    switch (it) {
    case item::RenameButton:
        Host<XTOp::xdOpenDialog>(gXtrenamewindowcbcode, 0, 0);
        return;
    case item::EveryPicture:
    case item::ByCondition:
        // Both buttons are set explicitly, so exactly one is on when renameTypeMatrixAction reads
        // the pair.
        setItemValue(item::EveryPicture, it == item::EveryPicture ? 1 : 0);
        setItemValue(item::ByCondition, it == item::ByCondition ? 1 : 0);
        renameTypeMatrixAction();
        return;
    case item::Subject:
        if (rowChosen)
            ifPopUp1Action();
        return;
    case item::Condition:
        if (rowChosen)
            ifPopUp2Action();
        return;
    case item::Action:
        if (rowChosen)
            SetRenameIntGlobal(kRenameThenType, ItemValue(item::Action, 0));
        return;
    case item::Phrase:
    case item::Digits:
        controlTextDidChange(it);
        return;
    case item::LeadingZeros:
        leadingZerosButtonAction();
        return;
    case item::SerialFormat:
        SetRenameIntGlobal(kRenameSerialFormat, ItemValue(it, 0));
        setComposedExampleTemplate();
        return;
    case item::ResetSerials:
        SetRenameBooleanGlobal(kRenameSerialReset, MyIsBtnChecked(it));
        return;
    case item::RemoveExtension:
        SetRenameBooleanGlobal(kRenameRemoveDocumentExtension, MyIsBtnChecked(it));
        setComposedExampleTemplate();
        return;
    case item::CaseSensitive:
        SetRenameBooleanGlobal(kRenameCaseSensitive, MyIsBtnChecked(it));
        return;
    case item::Close: {
        // The panel button belongs to the main dialog, which is made current for the call; the
        // previous dialog returns when the block ends.
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kRenamePanel);
        return;
    }
    default:
        break;
    }
    // The component rows are found by arithmetic instead of cases. Items outside 9 to 38 give -1
    // and are ignored.
    const int component = componentOf(it);
    if (component < 0)
        return;
    if (it == componentPopUp(component)) {
        if (rowChosen)
            newNamePopUpAction(component);
    } else {
        controlTextDidChange(it);
    }
}

} // namespace

std::optional<std::int32_t> NumberFieldValue(
    const QString& text, std::int32_t least, std::int32_t most)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Clamped before the conversion to an integer, which a huge entry such as 1e300 would
    // overflow.
    const double clamped = std::clamp(number, double(least), double(most));
    // Rounds twice, first to 1/65536 and then to a whole number with halves going up: 2.5 becomes
    // 163840, plus 32768 is 196608, and the shift gives 3. An entry just under a half can go up
    // too: 2.499999 also becomes 163840, hence 3.
    const auto fixed = std::int64_t(std::llround(clamped * 65536.0));
    return std::int32_t((fixed + 0x8000) >> 16);
}

void RepositionRenamePanelControls()
{
    RepositionPanelCloseItem(G_RENAMEDIALOGID, kRenamePanel, item::Close);
}

XTError RenameWap(void* cbparam)
{
    // Built at the first call and reused afterwards. It holds the addresses of the dialog id and
    // window, so the shared procedure works on the globals themselves, the same id that
    // RepositionRenamePanelControls passes on.
    static const PanelDialogProc proc { kRenameDialog, &G_RENAMEDIALOGID, &G_RENAMEWINDOWPTR,
        createItems, open, itemAction, nullptr };
    return RunPanelDialogProc(proc, cbparam);
}

} // namespace carbon
