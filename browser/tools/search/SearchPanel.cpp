/*
 * Creates the panel's controls and stacks them from top to bottom in one pass of the constructor.
 * Rows and boxes that group several controls come from the make methods: each creates a container,
 * sets the public pointers that belong to it and returns the container for the constructor to add.
 * Those pointers are therefore null until their make method has run. Each widget is given a parent
 * when it is created, so Qt deletes it with the panel. No signals are connected here, and the
 * spinners and placards start hidden.
 */
#include "browser/tools/search/SearchPanel.h"

#include "browser/tools/search/PathControl.h"
#include "browser/tools/search/SearchTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFoundPreviewSize = 95;
constexpr int kOriginalIconSize = 48;
constexpr int kResultRowHeight = 36;
constexpr int kResultsMinimumHeight = 140;

// One point smaller than the label's own font, so it follows the font the panel inherits. Without
// wrap the text stays on one line, as the text beside the search spinner does.
QLabel* smallLabel(QWidget* parent, bool wrap = true)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
    label->setWordWrap(wrap);
    return label;
}

QProgressBar* spinner(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0); // busy
    bar->setTextVisible(false);
    bar->setMaximumWidth(36);
    bar->hide();
    return bar;
}

// The size is fixed, so the layout around the view does not shift when its picture changes or is
// cleared.
QLabel* imageView(QWidget* parent, int size)
{
    auto* view = new QLabel(parent);
    view->setFixedSize(size, size);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

} // namespace

SearchPanel::SearchPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    searchModeMatrix = new QButtonGroup(this);
    const QString modes[] = { tr("Missing pictures of the document"), tr("Files named:") };
    // The row number becomes the button's id and matches the SearchMode codes, 0 for missing
    // pictures and 1 for a typed name. Reordering the titles alone would make each button select
    // the other mode.
    for (int row = 0; row < 2; ++row) {
        auto* button = new QRadioButton(modes[row], this);
        searchModeMatrix->addButton(button, row);
        layout->addWidget(button);
    }
    searchTextField = new QLineEdit(this);
    searchTextField->setPlaceholderText(tr("Part of a file name"));
    layout->addWidget(searchTextField);

    layout->addWidget(makeScopeRow());
    otherMissingImagesIncludeSubfoldersButton = new QCheckBox(tr("Include subfolders"), this);
    matchFileAndFolderButton = new QCheckBox(tr("Match file and folder names"), this);
    ignoreFileExtensionsButton = new QCheckBox(tr("Ignore file extensions"), this);
    layout->addWidget(otherMissingImagesIncludeSubfoldersButton);
    layout->addWidget(matchFileAndFolderButton);
    layout->addWidget(ignoreFileExtensionsButton);
    layout->addWidget(makeSearchRow());
    searchRemarksTextField = smallLabel(this);
    layout->addWidget(searchRemarksTextField);

    searchTableView = new QTableView(this);
    // Whole rows are selected, and several at once, which suits a batch relink that takes its
    // selection by row.
    searchTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    searchTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    searchTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    searchTableView->setShowGrid(false);
    searchTableView->verticalHeader()->hide();
    searchTableView->verticalHeader()->setDefaultSectionSize(kResultRowHeight);
    // The icon's side follows from the row height, 36 - 4 = 32 pixels, so changing the height
    // keeps the icon inside the row.
    searchTableView->setIconSize({ kResultRowHeight - 4, kResultRowHeight - 4 });
    // With this policy the view only emits customContextMenuRequested; searchContextMenu opens
    // when a handler of that signal shows it.
    searchTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    searchTableView->setMinimumHeight(kResultsMinimumHeight);
    // The only item of this layout with a stretch factor, so the results list takes the extra
    // height when the panel grows.
    layout->addWidget(searchTableView, 1);
    // A child of the viewport that belongs to no layout, so it lies over the rows, and its
    // position and size must be set by the code that shows it.
    noResultsTextField = new QLabel(searchTableView->viewport());
    noResultsTextField->setAlignment(Qt::AlignCenter);
    noResultsTextField->hide();

    // The actions are not kept in members, so they are reached through the menu's action list,
    // where the separator counts too: 0 shows the file, 1 opens it, 2 is the separator and 3 shows
    // the picture. Inserting or moving an action shifts these positions.
    searchContextMenu = new QMenu(this);
    searchContextMenu->addAction(tr("Show in File Manager"));
    searchContextMenu->addAction(tr("Open"));
    searchContextMenu->addSeparator();
    searchContextMenu->addAction(tr("Show Picture in List"));

    layout->addWidget(makeFoundFile());
    layout->addWidget(makeOriginalImage());
    replaceAllOccurrencesButton = new QCheckBox(tr("Replace all occurrences"), this);
    layout->addWidget(replaceAllOccurrencesButton);
    layout->addWidget(makeRelinkRow());
    searchInfoTextField = smallLabel(this);
    layout->addWidget(searchInfoTextField);
}

void SearchPanel::setText(QLabel* field, const QString& text)
{
    // A copy is needed because replace changes the string in place. Each "\r" becomes one line
    // break, so a "\r\n" pair would give two.
    QString shown = text;
    field->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

QWidget* SearchPanel::makeScopeRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    volumePopUp = new QComboBox(row);
    volumePopUp->setIconSize({ 16, 16 });
    // The width hint comes from 12 characters plus the icon and not from the longest item, so a
    // long volume name does not force the panel wider. The stretch given below lets the pop-up use
    // whatever width the row has.
    volumePopUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    volumePopUp->setMinimumContentsLength(12);
    reloadVolumesButton = new QToolButton(row);
    reloadVolumesButton->setText(QStringLiteral("\u21BB"));
    reloadVolumesButton->setToolTip(tr("Read the volumes again"));
    layout->addWidget(new QLabel(tr("In:"), row));
    layout->addWidget(volumePopUp, 1);
    layout->addWidget(reloadVolumesButton);
    return row;
}

QWidget* SearchPanel::makeSearchRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    searchButton = new QPushButton(kSearchButtonTitle, row);
    spinningIndicator = spinner(row);
    searchingVolumeTextField = smallLabel(row, false);
    searchingVolumeTextField->hide();
    layout->addWidget(searchButton);
    layout->addWidget(spinningIndicator);
    layout->addWidget(searchingVolumeTextField, 1);
    return row;
}

QWidget* SearchPanel::makeFoundFile()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    newPictureIcon = imageView(box, kFoundPreviewSize);
    foundImageInfoTextField = smallLabel(box);
    foundImagePlacardTextField = smallLabel(box);
    foundImagePlacardTextField->setAlignment(Qt::AlignCenter);
    foundImagePlacardTextField->hide();
    foundImagePathTitleTextField = smallLabel(box);
    foundImagePathTitleTextField->setText(tr("Found:"));
    foundImagePathControl = new PathControl(box);
    // The icon and the placard share cell 0, 0, so the placard appears where the picture would be.
    // It was created after the icon and is therefore stacked above it.
    layout->addWidget(newPictureIcon, 0, 0);
    layout->addWidget(foundImagePlacardTextField, 0, 0);
    layout->addWidget(foundImageInfoTextField, 0, 1);
    layout->addWidget(foundImagePathTitleTextField, 1, 0, Qt::AlignTop);
    layout->addWidget(foundImagePathControl, 1, 1);
    // Extra width goes to the second column, which gives the info text and the wrapped path more
    // room while the icon column stays narrow.
    layout->setColumnStretch(1, 1);
    return box;
}

QWidget* SearchPanel::makeOriginalImage()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    originalImageLabelTextField = smallLabel(box);
    originalImageIcon = imageView(box, kOriginalIconSize);
    originalImagePlacardTextField = smallLabel(box);
    originalImagePlacardTextField->hide();
    originalImagePathTitleTextField = smallLabel(box);
    originalImagePathControl = new PathControl(box);
    originalImageShowInListButton = new QPushButton(tr("Show in List"), box);
    layout->addWidget(originalImageLabelTextField, 0, 0, 1, 2);
    // Spans rows 1 and 2, so the icon stands beside both the path's title and the path itself.
    layout->addWidget(originalImageIcon, 1, 0, 2, 1, Qt::AlignTop);
    // The placard and the path's title share cell 1, 1. Their texts would overlap if both were
    // visible, so one has to be hidden when the other is shown.
    layout->addWidget(originalImagePlacardTextField, 1, 1);
    layout->addWidget(originalImagePathTitleTextField, 1, 1);
    layout->addWidget(originalImagePathControl, 2, 1);
    layout->addWidget(originalImageShowInListButton, 3, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    return box;
}

QWidget* SearchPanel::makeRelinkRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    relinkButton = new QPushButton(tr("Relink"), row);
    relinkSelectedButton = new QPushButton(kRelinkSelectedTitle, row);
    relinkAllButton = new QPushButton(kRelinkAllTitle, row);
    searchRelinkSpinningIndicator = spinner(row);
    layout->addWidget(relinkButton);
    layout->addWidget(relinkSelectedButton);
    layout->addWidget(relinkAllButton);
    layout->addWidget(searchRelinkSpinningIndicator);
    // The stretch at the end takes up the spare width and keeps the buttons together at the left.
    layout->addStretch(1);
    return row;
}
