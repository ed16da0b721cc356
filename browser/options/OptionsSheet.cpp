/*
 * Lays out the preferences dialog: a box with one pop-up and width field per list column, a box
 * with the switches and the double-click pop-up, and a row of buttons below. The constructor
 * creates everything once and keeps pointers for the accessors, while Qt's parent-child tree owns
 * the widgets. Positions carry meaning here: an item's index in a pop-up is the value stored for
 * it, and a check box's place in the array is its OptionsSwitch value.
 */
#include "browser/options/OptionsSheet.h"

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
#include <QVBoxLayout>

namespace {

constexpr int kWidthFieldWidth = 56;
// The pop-ups offer the options from Angle up to this one, so an option added after it stays out
// of them until this is changed.
constexpr qint64 kLastColumnOption = columnOption::Volume;

// Item 1 of the pop-ups is a separator, so every later item keeps its option's index.
void addSeparatedItems(QComboBox* popUp, const QString& first, const QStringList& rest)
{
    // The first item gets index 0, the separator 1, and the first entry of rest 2. Column pop-ups
    // therefore need columnOption::Angle to be 2 and the options after it to follow without gaps.
    popUp->addItem(first);
    popUp->insertSeparator(1);
    popUp->addItems(rest);
}

} // namespace

OptionsSheet::OptionsSheet(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(makeColumnsBox());
    boxes->addWidget(makeSwitchesBox());
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    aboutButton_ = new QPushButton(tr("About…"), this);
    userGuideButton_ = new QPushButton(tr("User Guide"), this);
    closeButton_ = new QPushButton(tr("Close"), this);
    // Makes the Return key press Close.
    closeButton_->setDefault(true);
    buttons->addWidget(aboutButton_);
    buttons->addWidget(userGuideButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
}

QWidget* OptionsSheet::makeColumnsBox()
{
    auto* box = new QGroupBox(tr("List Columns"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(tr("Shows"), box), 0, 1);
    grid->addWidget(new QLabel(tr("Width"), box), 0, 2);

    QStringList titles;
    for (qint64 option = columnOption::Angle; option <= kLastColumnOption; ++option)
        titles << ColumnTitleForOption(option);
    // One formatter for every width field.
    auto* widths = new QIntValidator(0, 9999, box);
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        // Row 0 holds the headings, so column 0 goes on row 1, labelled Column 1.
        const int row = int(column) + 1;
        grid->addWidget(new QLabel(tr("Column %1").arg(column + 1), box), row, 0);
        auto* popUp = new QComboBox(box);
        addSeparatedItems(popUp, tr("None"), titles);
        auto* field = new QLineEdit(box);
        // The validator lets the field be empty while typing, so whoever reads the text must still
        // handle that.
        field->setValidator(widths);
        field->setFixedWidth(kWidthFieldWidth);
        field->setAlignment(Qt::AlignRight);
        grid->addWidget(popUp, row, 1);
        grid->addWidget(field, row, 2);
        columnPopUps_[std::size_t(column)] = popUp;
        columnWidthTextFields_[std::size_t(column)] = field;
    }
    return box;
}

QWidget* OptionsSheet::makeSwitchesBox()
{
    auto* box = new QGroupBox(tr("Display"), this);
    auto* layout = new QVBoxLayout(box);

    // The order must be that of the OptionsSwitch enumerators, since a title is paired with its
    // switch by index alone. Swapping two lines would make both boxes change the wrong preference.
    const std::array<QString, kOptionsSwitchCount> titles {
        tr("Show master page pictures"),
        tr("Show duplicate entries"),
        tr("Show pasteboard pictures"),
        tr("Thumbnails in list view"),
        tr("Thumbnails in grid view"),
        tr("Read additional TIFF information"),
        tr("Read additional EPS information"),
        tr("Follow InDesign's selection"),
    };
    for (std::size_t i = 0; i < kOptionsSwitchCount; ++i) {
        switchButtons_[i] = new QCheckBox(titles[i], box);
        layout->addWidget(switchButtons_[i]);
    }

    auto* form = new QFormLayout;
    doubleClickPopUp_ = new QComboBox(box);
    // The stored values are thus 0 for doing nothing and 2 to 5 for the others, in this order; 1
    // is the separator. Inserting an entry in the middle would change the meaning of values
    // already stored.
    addSeparatedItems(doubleClickPopUp_, tr("Do nothing"),
        { tr("Show in document"), tr("Show in file manager"), tr("Open with default application"),
            tr("Update picture") });
    form->addRow(tr("Double click:"), doubleClickPopUp_);
    layout->addLayout(form);

    resetWindowSizeButton_ = new QPushButton(tr("Reset Window Size"), box);
    layout->addWidget(resetWindowSizeButton_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return box;
}
