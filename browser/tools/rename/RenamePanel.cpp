/*
 * Builds the rename panel's widgets and keeps pointers to them for the accessors. The constructor
 * puts three groups, made by the make functions, into a scroll area and sets the preview button
 * below it; the widgets belong to their Qt parents and go with the panel. Item order in the
 * pop-ups matters, because an item's index is its code. After construction the panel itself
 * changes just the direction of its groups on a resize, the enabled state of actions and the
 * bottom image.
 */
#include "browser/tools/rename/RenamePanel.h"

#include "browser/tools/rename/RenamePanelRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kSmallFieldWidth = 52;
constexpr int kCustomTextWidth = 64;
constexpr int kIndent = 12; // of the controls under the choice they belong to
constexpr int kGroupSpacing = 4;
// Characters a pop-up shows at the least; its menu shows the longer items whole.
constexpr int kSubjectPopUpLength = 12;
constexpr int kConditionPopUpLength = 6;
constexpr int kActionPopUpLength = 14;
constexpr int kComponentPopUpLength = 12;

// Bases the pop-up's size hint on a character count instead of its longest item, so that a long
// action title can't widen the whole panel.
void compact(QComboBox* popUp, int characters)
{
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popUp->setMinimumContentsLength(characters);
}

// The items of a pop-up in code order; an empty title is a separator.
void addItems(QComboBox* popUp, std::initializer_list<const char*> titles)
{
    // A separator takes up an index like a title does, so an empty title must keep its place in
    // the list or the codes after it shift.
    for (const char* title : titles) {
        if (*title == '\0')
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(QObject::tr(title));
    }
}

// The validator belongs to the field and limits typing, but an empty field can still occur while
// the user edits, and setText isn't checked against it. Code that reads the number has to cope
// with both.
QLineEdit* numberField(int minimum, int maximum, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setValidator(new QIntValidator(minimum, maximum, field));
    field->setFixedWidth(kSmallFieldWidth);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Gives null for an index out of range or a model that isn't a QStandardItemModel, the kind a
// QComboBox has by default. The range is checked on the 64-bit value before it is narrowed to int.
QStandardItem* itemOf(const QComboBox* popUp, qint64 index)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
    return model && index >= 0 && index < popUp->count() ? model->item(int(index)) : nullptr;
}

} // namespace

RenamePanel::RenamePanel(const RenameProfile& profile, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // What does not fit scrolls: a control is never drawn smaller than it needs.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view, so the groups spread out with the panel and
    // scrolling starts when their minimum size no longer fits.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    // Kept as a member because resizeEvent switches its direction later.
    groups_ = new QBoxLayout(QBoxLayout::TopToBottom, content);
    groups_->setContentsMargins(0, 0, 0, 0);
    groups_->setSpacing(kGroupSpacing);
    groups_->addWidget(makeRuleBox(content), 0, Qt::AlignTop);
    groups_->addWidget(makeNewNameBox(profile, content), 0, Qt::AlignTop);
    groups_->addWidget(makeOptionsColumn(content), 0, Qt::AlignTop);
    // Takes up the room left over, below the groups or to their right, so they aren't pulled
    // apart.
    groups_->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // The button that goes on with the rename stays in sight below what scrolls.
    auto* bottomRow = new QHBoxLayout;
    bottomRow->setContentsMargins(0, 4, 0, 0);
    // Starts hidden and without a picture, so it takes no room in the row until
    // setBottomToolbarImage gives it one.
    bottomToolbar_ = new QLabel(this);
    bottomToolbar_->setObjectName(QStringLiteral("bottomToolbar"));
    bottomToolbar_->hide();
    previewAndRenameButton_ = new QPushButton(tr("Preview and Rename…"), this);
    bottomRow->addWidget(bottomToolbar_);
    bottomRow->addStretch(1);
    bottomRow->addWidget(previewAndRenameButton_);
    layout->addLayout(bottomRow);
}

// A panel of 600 by 300 sets the groups side by side; 300 by 600 stacks them, and so does an exact
// square.
void RenamePanel::resizeEvent(QResizeEvent* event)
{
    // Side by side in a wide, low panel area (below the list), one above the other in a tall
    // one (beside it).
    groups_->setDirection(width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

void RenamePanel::setBottomToolbarImage(const QPixmap& image)
{
    bottomToolbar_->setPixmap(image);
    // A null image both clears the label and hides it, which gives its room back to the row.
    bottomToolbar_->setVisible(!image.isNull());
}

QWidget* RenamePanel::makeRuleBox(QWidget* parent)
{
    auto* box = new QGroupBox(tr("Pictures"), parent);
    auto* layout = new QVBoxLayout(box);

    // The group makes the two buttons exclusive and holds their ids. Neither is checked here, so
    // the choice has to be loaded afterwards.
    renameTypeMatrix_ = new QButtonGroup(box);
    auto* plain = new QRadioButton(tr("Rename all pictures"), box);
    auto* conditional = new QRadioButton(tr("Rename only if"), box);
    renameTypeMatrix_->addButton(plain, 0);
    renameTypeMatrix_->addButton(conditional, 1);
    layout->addWidget(plain);
    layout->addWidget(conditional);

    auto* rule = new QGridLayout;
    rule->setContentsMargins(kIndent, 0, 0, 0);
    ifPopUp1_ = new QComboBox(box);
    addItems(ifPopUp1_, { "the file name", "the picture is selected" });
    ifPopUp2_ = new QComboBox(box);
    addItems(
        ifPopUp2_, { "is", "is not", "contains", "does not contain", "starts with", "ends with" });
    ifEditTextField_ = new QLineEdit(box);
    ifEditTextField_->setPlaceholderText(tr("phrase"));
    thenPopUp_ = new QComboBox(box);
    compact(thenPopUp_, kActionPopUpLength);
    // With the separators counted, the replacing actions are 0 and 1, the inserting ones 3 and 4,
    // the putting ones 5 and 6, and the deleting ones 8 to 10. Stored rules use these numbers, so
    // a new action can't go in between without changing their meaning.
    addItems(thenPopUp_,
        { "replace the phrase with the new name", "replace the old name with the new name", "",
            "insert the new name before the phrase", "insert the new name after the phrase",
            "put the new name before the old name", "put the new name after the old name", "",
            "delete the phrase", "delete the phrase, new name first",
            "delete the phrase, new name last" });
    caseSensitiveButton_ = new QCheckBox(tr("Case sensitive"), box);
    compact(ifPopUp1_, kSubjectPopUpLength);
    compact(ifPopUp2_, kConditionPopUpLength);
    // The subject, the action and the check box span both columns, while the condition shares its
    // row with the phrase, whose column takes the extra width.
    rule->addWidget(ifPopUp1_, 0, 0, 1, 2);
    rule->addWidget(ifPopUp2_, 1, 0);
    rule->addWidget(ifEditTextField_, 1, 1);
    rule->addWidget(new QLabel(tr("then"), box), 2, 0, 1, 2);
    rule->addWidget(thenPopUp_, 3, 0, 1, 2);
    rule->addWidget(caseSensitiveButton_, 4, 0, 1, 2);
    rule->setColumnStretch(1, 1);
    layout->addLayout(rule);
    return box;
}

QWidget* RenamePanel::makeNewNameBox(const RenameProfile& profile, QWidget* parent)
{
    auto* box = new QGroupBox(tr("New Name"), parent);
    auto* layout = new QVBoxLayout(box);
    for (int component = 0; component < kNewNameComponentCount; ++component)
        layout->addWidget(makeComponentRow(component, profile, box));
    return box;
}

QWidget* RenamePanel::makeOptionsColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(tr("Serials and Example"), column);
    auto* options = new QFormLayout(box);
    newNameExampleTextField_ = new QLineEdit(box);
    // Read-only rather than disabled, so the example can still be selected and copied.
    newNameExampleTextField_->setReadOnly(true);
    options->addRow(tr("Example:"), newNameExampleTextField_);

    leadingZerosButton_ = new QCheckBox(tr("Leading zeros, digits:"), box);
    leadingZerosTextField_ = numberField(0, 99, box);
    auto* zeros = new QHBoxLayout;
    zeros->addWidget(leadingZerosButton_);
    zeros->addWidget(leadingZerosTextField_);
    zeros->addStretch(1);
    options->addRow(zeros);

    serialFormatPopUp_ = new QComboBox(box);
    // The order matches the formats of SerialNumberWithFormat: 0 decimal, 1 capital letters, 2
    // small letters.
    addItems(serialFormatPopUp_, { "1, 2, 3", "A, B, C", "a, b, c" });
    options->addRow(tr("Serials:"), serialFormatPopUp_);
    resetSerialsButton_ = new QCheckBox(tr("Restart serials on each page"), box);
    options->addRow(resetSerialsButton_);
    removeDocumentExtensionButton_ = new QCheckBox(tr("Document name, no extension"), box);
    options->addRow(removeDocumentExtensionButton_);
    layout->addWidget(box);
    return column;
}

QWidget* RenamePanel::makeComponentRow(int component, const RenameProfile& profile, QWidget* parent)
{
    // The pop-up with the custom text beside it, or the serial's start and step under it.
    auto* row = new QWidget(parent);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    // A reference into the member array, so the widgets made below are the ones the accessors
    // return for this component. The index must be 0 to 4, as the array isn't range-checked.
    ComponentControls& controls = components_[std::size_t(component)];

    controls.popUp = new QComboBox(row);
    compact(controls.popUp, kComponentPopUpLength);
    // Adds exactly one entry for each code, which keeps index and code equal. A None at code 0
    // becomes a choice the user can pick; a None further on is a gap and becomes a separator. If
    // code 3 is such a gap, items 0 to 2 exist already and the separator lands at index 3.
    for (std::size_t code = 0; code < profile.componentItems.size(); ++code) {
        const NewNameItem item = profile.componentItems[code];
        if (item != NewNameItem::None)
            controls.popUp->addItem(NewNameItemTitle(item));
        else if (code == 0)
            controls.popUp->addItem(tr("None"));
        else
            controls.popUp->insertSeparator(int(code));
    }
    controls.customText = new QLineEdit(row);
    controls.customText->setFixedWidth(kCustomTextWidth);
    layout->addWidget(controls.popUp, 0, 0);
    layout->addWidget(controls.customText, 0, 1);
    // The pop-ups line up whether or not their custom text shows.
    layout->setColumnStretch(0, 1);
    layout->setColumnMinimumWidth(1, kCustomTextWidth);

    // The label and both fields are laid out for each component, whatever its pop-up shows; hiding
    // them is left to the code that uses the accessors.
    auto* serial = new QHBoxLayout;
    serial->setContentsMargins(kIndent, 0, 0, 0);
    controls.label = new QLabel(tr("Start and step:"), row);
    controls.serialStart = numberField(0, 999999, row);
    // The step begins at 1, since a step of 0 would give successive pictures the same serial.
    controls.serialStep = numberField(1, 999999, row);
    serial->addWidget(controls.label);
    serial->addWidget(controls.serialStart);
    serial->addWidget(controls.serialStep);
    serial->addStretch(1);
    layout->addLayout(serial, 1, 0, 1, 2);
    return row;
}

// Changes the items alone: if the current action is disabled here it stays the current one, so the
// caller has to choose another where that matters.
void RenamePanel::setPositionActionsEnabled(bool enabled)
{
    for (qint64 action = 0; action < thenPopUp_->count(); ++action) {
        if (QStandardItem* item = itemOf(thenPopUp_, action); item && IsPositionAction(action))
            item->setEnabled(enabled);
    }
}

// False also for a separator, which Qt inserts as a disabled item, and for an index outside the
// pop-up. Action 2, the first separator, is thus never enabled.
bool RenamePanel::isActionEnabled(qint64 action) const
{
    const QStandardItem* item = itemOf(thenPopUp_, action);
    return item && item->isEnabled();
}
