/*
 * Builds the link panel's controls and lays them out in three group boxes, one below the other:
 * update, replace and destination folder. Each section function creates its box, keeps the
 * controls in members and returns the box for the constructor to add. The widgets are owned
 * through their Qt parents, so nothing here is deleted by hand. No signal is connected and no
 * choice is checked in this code; it sets up only the look and the starting state.
 */
#include "browser/tools/links/LinkPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kReplaceIconSize = 56;
constexpr int kSpinnerWidth = 32;

// Makes a wrapping label one point smaller than the font it starts with, for example 12 instead of
// 13. The font has to be sized in points, because pointSizeF() gives -1 for one sized in pixels.
QLabel* smallLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

LinkPanel::LinkPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeUpdateSection());
    layout->addWidget(makeReplaceSection());
    // The stretch gives all spare height to this section, which holds the file list.
    layout->addWidget(makeFolderSection(), 1);
}

QWidget* LinkPanel::makeUpdateSection()
{
    auto* box = new QGroupBox(tr("Update"), this);
    auto* row = new QHBoxLayout(box);
    updateSelectedPicturesButton_ = new QPushButton(tr("Update Selected"), box);
    updateAllModifiedButton_ = new QPushButton(tr("Update All Modified"), box);
    row->addWidget(updateSelectedPicturesButton_);
    row->addWidget(updateAllModifiedButton_);
    return box;
}

QWidget* LinkPanel::makeReplaceSection()
{
    auto* box = new QGroupBox(tr("Replace"), this);
    auto* grid = new QGridLayout(box);
    replacePictureIcon_ = new QLabel(box);
    // The fixed size keeps the section from changing its layout with the picture shown.
    replacePictureIcon_->setFixedSize(kReplaceIconSize, kReplaceIconSize);
    replacePictureIcon_->setAlignment(Qt::AlignCenter);
    replacePictureChooseFileButton_ = new QPushButton(tr("Choose File…"), box);
    replacePicturePath_ = new PathControl(box);
    replacePictureButton_ = new QPushButton(tr("Replace"), box);
    replaceAllOccurrencesButton_ = new QCheckBox(tr("All occurrences"), box);
    replacePictureSelectionInfoTextField_ = smallLabel({}, box);

    // The icon spans the three rows of button, path and actions, and the info text runs below
    // across both columns.
    grid->addWidget(replacePictureIcon_, 0, 0, 3, 1);
    grid->addWidget(replacePictureChooseFileButton_, 0, 1);
    grid->addWidget(replacePicturePath_, 1, 1);
    // Made without a parent; the grid takes it over in addLayout.
    auto* actions = new QHBoxLayout;
    actions->addWidget(replacePictureButton_);
    actions->addWidget(replaceAllOccurrencesButton_);
    grid->addLayout(actions, 2, 1);
    grid->addWidget(replacePictureSelectionInfoTextField_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* LinkPanel::makeFolderSection()
{
    auto* box = new QGroupBox(tr("Destination Folder"), this);
    auto* layout = new QVBoxLayout(box);

    auto* folderRow = new QHBoxLayout;
    selectFolderButton_ = new QPushButton(tr("Choose Folder…"), box);
    folderRow->addWidget(selectFolderButton_);
    // The stretch takes the spare width, so the button stays at the left in its natural size.
    folderRow->addStretch(1);
    layout->addLayout(folderRow);
    folderPath_ = new PathControl(box);
    noFolderTextField_
        = smallLabel(tr("Choose the folder to swap, move, copy or collect to."), box);
    layout->addWidget(folderPath_);
    // Both the path and this hint are in the layout, and neither is hidden here.
    layout->addWidget(noFolderTextField_);

    auto* choices = new QGridLayout;
    relinkActionMatrix_ = new QButtonGroup(box);
    const QStringList actionTitles { tr("Swap"), tr("Move"), tr("Copy"), tr("Collect") };
    for (int i = 0; i < actionTitles.size(); ++i) {
        auto* button = new QRadioButton(actionTitles[i], box);
        // The button's ID is its place in the titles: Swap 0, Move 1, Copy 2, Collect 3.
        // Reordering the titles changes what an ID means.
        relinkActionMatrix_->addButton(button, i);
        // Fills two columns row by row; Collect, with i = 3, lands in row 1, column 1.
        choices->addWidget(button, i / 2, i % 2);
    }
    batchActionSegmentedControl_ = new QButtonGroup(box);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    const QStringList scopeTitles { tr("All"), tr("Selected") };
    for (int i = 0; i < scopeTitles.size(); ++i) {
        auto* segment = new QPushButton(scopeTitles[i], box);
        // Checkable buttons in an exclusive group, which a QButtonGroup is by default, act like
        // one segmented control. Their IDs are 0 for All and 1 for Selected.
        segment->setCheckable(true);
        batchActionSegmentedControl_->addButton(segment, i);
        segments->addWidget(segment);
    }
    choices->addLayout(segments, 0, 2);
    layout->addLayout(choices);

    auto* options = new QGridLayout;
    includeSubfoldersButton_ = new QCheckBox(tr("Subfolders"), box);
    ignoreFileExtensionsButton_ = new QCheckBox(tr("Ignore extensions"), box);
    showAllFilesButton_ = new QCheckBox(tr("Show all files"), box);
    options->addWidget(includeSubfoldersButton_, 0, 0);
    options->addWidget(showAllFilesButton_, 0, 1);
    options->addWidget(ignoreFileExtensionsButton_, 1, 0, 1, 2);
    layout->addLayout(options);

    relinkTableView_ = new QTableView(box);
    relinkTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    relinkTableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    relinkTableView_->setShowGrid(false);
    relinkTableView_->horizontalHeader()->hide();
    relinkTableView_->verticalHeader()->hide();
    // With this policy the table only emits customContextMenuRequested; the menu built below does
    // not open by itself.
    relinkTableView_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(relinkTableView_, 1);
    // Shown over the middle of the list.
    midListTextField_ = smallLabel({}, relinkTableView_->viewport());
    midListTextField_->setAlignment(Qt::AlignCenter);
    // The layout sits on the viewport, so the label stays centred over the rows when the table is
    // resized.
    auto* overlay = new QVBoxLayout(relinkTableView_->viewport());
    overlay->addWidget(midListTextField_, 0, Qt::AlignCenter);

    relinkContextMenu_ = new QMenu(relinkTableView_);
    openFilesItem_ = relinkContextMenu_->addAction(tr("Open"));
    showFilesItem_ = relinkContextMenu_->addAction(tr("Show in Folder"));
    relinkContextMenu_->addSeparator();
    showInListItem_ = relinkContextMenu_->addAction(tr("Show in List"));

    totalFilesTextField_ = smallLabel({}, box);
    layout->addWidget(totalFilesTextField_);

    auto* runRow = new QHBoxLayout;
    // Starts with the title of the first action, although no action is checked yet.
    relinkButton_ = new QPushButton(tr("Swap"), box);
    relinkSpinningIndicator_ = new QProgressBar(box);
    relinkSpinningIndicator_->setRange(0, 0); // busy
    relinkSpinningIndicator_->setTextVisible(false);
    relinkSpinningIndicator_->setMaximumWidth(kSpinnerWidth);
    // A hidden widget takes no room in the row, so the button has the full width until the
    // indicator is shown.
    relinkSpinningIndicator_->hide();
    runRow->addWidget(relinkButton_, 1);
    runRow->addWidget(relinkSpinningIndicator_);
    layout->addLayout(runRow);
    // Unlike the busy indicator, this bar keeps its default range of 0 to 100 and is not hidden.
    progressBar_ = new QProgressBar(box);
    progressBar_->setTextVisible(false);
    layout->addWidget(progressBar_);
    infoTextField_ = smallLabel({}, box);
    layout->addWidget(infoTextField_);
    return box;
}
