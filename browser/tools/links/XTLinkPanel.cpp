/*
 * Builds the widgets of the link panel and arranges them from top to bottom: selection info with
 * update buttons, a grid with action, folder and options, and a bottom row with progress and the
 * relink button. The constructor does all the work and connects no signals; the owner reaches the
 * widgets through the accessors to fill in texts and react to them. Widgets and the button group
 * are children of the panel, which deletes them.
 */
#include "browser/tools/links/XTLinkPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xtension {

namespace {

constexpr int kSpinnerWidth = 32;

} // namespace

XTLinkPanel::XTLinkPanel(bool withEmbedding, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    linkInfoTextField_ = new QLabel(this);
    linkInfoTextField_->setWordWrap(true);
    layout->addWidget(linkInfoTextField_);
    auto* updates = new QHBoxLayout;
    updateSelectedPicturesButton_ = new QPushButton(tr("Update Selected"), this);
    updateAllModifiedButton_ = new QPushButton(tr("Update All Modified"), this);
    updates->addWidget(updateSelectedPicturesButton_);
    updates->addWidget(updateAllModifiedButton_);
    updates->addStretch(1);
    layout->addLayout(updates);

    auto* grid = new QGridLayout;
    relinkPopUp_ = new QComboBox(this);
    // The order of these calls fixes the item indexes that XTLinkAction names, and separators take
    // an index too: 0 replace, 1 separator, 2 swap, 3 separator, 4 move, 5 copy, 6 collect. An
    // item added or moved here needs the enum changed with it.
    relinkPopUp_->addItem(tr("Relink to New Picture"));
    relinkPopUp_->insertSeparator(1);
    relinkPopUp_->addItem(tr("Swap with Pictures in Folder"));
    relinkPopUp_->insertSeparator(3);
    relinkPopUp_->addItem(tr("Move to Folder"));
    relinkPopUp_->addItem(tr("Copy to Folder"));
    relinkPopUp_->addItem(tr("Collect to Folder"));
    if (withEmbedding) {
        // The separator goes to index 7, just behind collect, so that the item added next lands on
        // 8, the value of embed.
        relinkPopUp_->insertSeparator(int(XTLinkAction::embed) - 1);
        relinkPopUp_->addItem(tr("Embed"));
    }
    grid->addWidget(new QLabel(tr("Action:"), this), 0, 0);
    grid->addWidget(relinkPopUp_, 0, 1, 1, 2);

    // Created without text, like the options label and the remarks, since their wording is left to
    // the owner.
    folderLabelTextField_ = new QLabel(this);
    selectFolderButton_ = new QPushButton(this);
    folderPathTextField_ = new QLabel(this);
    folderPathTextField_->setWordWrap(true);
    // Lets the user select the path with the mouse and copy it.
    folderPathTextField_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(folderLabelTextField_, 1, 0);
    grid->addWidget(selectFolderButton_, 1, 1);
    grid->addWidget(folderPathTextField_, 2, 1, 1, 2);

    optionsLabelTextField_ = new QLabel(this);
    grid->addWidget(optionsLabelTextField_, 3, 0, Qt::AlignTop);
    auto* options = new QVBoxLayout;
    replaceAllOccurrencesButton_ = new QCheckBox(tr("Replace all occurrences"), this);
    options->addWidget(replaceAllOccurrencesButton_);
    // The group only ties the radio buttons together as an exclusive choice; it is not a widget
    // and takes no part in the layout.
    matchTypeMatrix_ = new QButtonGroup(this);
    const QStringList rows { tr("Same name, any extension"), tr("Same name"),
        tr("Same name with extension:") };
    fileExtensionTextField_ = new QLineEdit(this);
    fileExtensionTextField_->setMaximumWidth(120);
    for (int row = 0; row < rows.size(); ++row) {
        auto* button = new QRadioButton(rows[row], this);
        // The row number becomes the button's id, so checkedId gives 0 to 2. No button is checked
        // here, and until one is, checkedId gives -1.
        matchTypeMatrix_->addButton(button, row);
        auto* line = new QHBoxLayout;
        line->addWidget(button);
        // The custom extension beside its row.
        if (row == int(rows.size()) - 1)
            line->addWidget(fileExtensionTextField_);
        line->addStretch(1);
        options->addLayout(line);
    }
    remarksTextField_ = new QLabel(this);
    remarksTextField_->setWordWrap(true);
    options->addWidget(remarksTextField_);
    grid->addLayout(options, 3, 1, 1, 2);
    // Column 2 takes the spare width, which keeps the labels and the choose button compact while
    // the pop-up and the path span into it.
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    spinningIndicator_ = new QProgressBar(this);
    // An empty range from 0 to 0 makes QProgressBar show a busy animation instead of a percentage.
    spinningIndicator_->setRange(0, 0);
    spinningIndicator_->setTextVisible(false);
    spinningIndicator_->setFixedWidth(kSpinnerWidth);
    spinningIndicator_->hide();
    foundImagesTextField_ = new QLabel(this);
    progressBar_ = new QProgressBar(this);
    // Hidden widgets take no space in the layout, so the found images text has the row's spare
    // width to itself until the bar is shown.
    progressBar_->hide();
    relinkButton_ = new QPushButton(tr("Relink"), this);
    bottom->addWidget(spinningIndicator_);
    bottom->addWidget(foundImagesTextField_, 1);
    bottom->addWidget(progressBar_, 1);
    bottom->addWidget(relinkButton_);
    layout->addLayout(bottom);
    // The stretch at the end takes surplus height, keeping the rows together at the top.
    layout->addStretch(1);
}

} // namespace xtension
