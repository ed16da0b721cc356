/*
 * Builds the search panel's widgets once and arranges them in one of two layouts, chosen by width.
 * The constructor makes each widget a child of the panel, fills the fixed pop-ups and starts with
 * the parts side by side; resizeEvent changes to the other layout when the width crosses
 * kSideBySideWidth. As the panel owns the widgets, their contents and connections outlast a change
 * of layout. A widget added to the panel must be placed in both layout methods. Volumes, matches
 * and pictures are not filled in here.
 */
#include "browser/tools/search/XTSearchPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace xtension {

namespace {

QLabel* iconView(QWidget* parent)
{
    auto* view = new QLabel(parent);
    // The fixed size keeps the rows around it from moving when a picture is set or removed.
    view->setFixedSize(XTSearchPanel::kIconSize, XTSearchPanel::kIconSize);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

} // namespace

XTSearchPanel::XTSearchPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("xtSearchPanel"));
    findLabel_ = new QLabel(tr("Find:"), this);
    searchTextField = new QLineEdit(this);
    onLabel_ = new QLabel(tr("On:"), this);
    volumePopUp = new QComboBox(this);
    stopAfterLabel_ = new QLabel(tr("Stop after:"), this);
    stopSearchPopUp = new QComboBox(this);
    // The item's index is what MaxMatchesOfStopAfterItem turns into a limit (index 2 is 5, index 6
    // is 90), so entries must change here and there together.
    for (const char* count : { "1", "2", "5", "10", "20", "50", "90" })
        stopSearchPopUp->addItem(tr("%1 matches").arg(QLatin1String(count)));

    searchButton = new QPushButton(QStringLiteral("Search"), this);
    spinningIndicator = new QProgressBar(this);
    // An empty range makes Qt show a busy bar without a percentage, which suits a search whose
    // length is not known beforehand.
    spinningIndicator->setRange(0, 0);
    spinningIndicator->setMaximumWidth(80);
    searchRemarksTextField = new QLabel(this);
    // A long remark wraps onto more lines instead of asking for a wider panel.
    searchRemarksTextField->setWordWrap(true);

    searchTableView = new QTableView(this);
    // The cells of a row belong to one match, so a click on any of them selects that match, one at
    // a time.
    searchTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    searchTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    searchTableView->setShowGrid(false);
    searchTableView->verticalHeader()->hide();
    // The kind column, being last, takes the width the others leave while columns can be dragged.
    searchTableView->horizontalHeader()->setStretchLastSection(true);
    searchTableView->setMinimumHeight(96);

    pictureLabel_ = new QLabel(tr("Picture:"), this);
    oldPictureIcon = iconView(this);
    oldNameTextField = new QLabel(this);
    foundFileLabel_ = new QLabel(tr("Found file:"), this);
    newPictureIcon = iconView(this);
    newNameTextField = new QLabel(this);
    for (QLabel* name : { oldNameTextField, newNameTextField })
        name->setWordWrap(true);

    pathPopUp = new QComboBox(this);
    pathPopUp->addItem(tr("Path"));
    revealButton = new QPushButton(tr("Reveal"), this);
    openButton = new QPushButton(tr("Open"), this);
    relinkButton = new QPushButton(tr("Relink"), this);
    replaceAllOccurrencesButton = new QCheckBox(tr("Relink all occurrences"), this);
    followUpLabel_ = new QLabel(tr("Other missing pictures in the folder:"), this);
    followUpLabel_->setWordWrap(true);
    otherMissingImagesPopUp = new QComboBox(this);
    // Code that goes by the index sees 0 for relinking, 1 for asking, 2 for none and 3 for no
    // check, so the order matters.
    for (const QString& title :
        { tr("Relink them"), tr("Ask first"), tr("Relink none"), tr("No check from this panel") })
        otherMissingImagesPopUp->addItem(title);
    otherMissingImagesIncludeSubfoldersButton = new QCheckBox(tr("Include subfolders"), this);
    // Long volume names and paths do not widen the panel: the pop-ups show what fits.
    for (QComboBox* popUp : { volumePopUp, stopSearchPopUp, pathPopUp, otherMissingImagesPopUp }) {
        // The width asked for comes from the 10 characters set below, not from the longest entry,
        // so filling in a 60-character volume name does not change it.
        popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        popUp->setMinimumContentsLength(10);
    }
    // Comes last because the layout takes in all the widgets made above; it also sets sideBySide_,
    // which the first resize compares with.
    layOutSideBySide();
}

bool XTSearchPanel::partsSideBySide() const
{
    return sideBySide_;
}

void XTSearchPanel::resizeEvent(QResizeEvent* event)
{
    // A width of exactly kSideBySideWidth counts as wide. Resizes that stay on one side of it keep
    // the present layout.
    const bool sideBySide = event->size().width() >= kSideBySideWidth;
    if (sideBySide != sideBySide_) {
        // The widgets stay; only the layout that places them is made anew.
        delete layout();
        // The old layout has to be gone by now, since Qt does not let a widget that has a layout
        // take another. Deleting it removes its nested layouts but not the widgets, which are the
        // panel's children.
        sideBySide ? layOutSideBySide() : layOutStacked();
    }
    QWidget::resizeEvent(event);
}

// The search with the find list, the picture and the found file, and what can be done with
// them, in three columns.
void XTSearchPanel::layOutSideBySide()
{
    // Set here and not in resizeEvent, so that it is right after the constructor's call too.
    sideBySide_ = true;
    // Has to be set again on each change, because the stacked layout leaves the header in Stretch
    // mode, where columns cannot be dragged.
    searchTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* columns = new QHBoxLayout(this);

    auto* searchSide = new QVBoxLayout;
    auto* criteria = new QGridLayout;
    criteria->addWidget(findLabel_, 0, 0);
    // Spans columns 1 to 3, above the volume pop-up, the stop-after label and its pop-up.
    criteria->addWidget(searchTextField, 0, 1, 1, 3);
    criteria->addWidget(onLabel_, 1, 0);
    criteria->addWidget(volumePopUp, 1, 1);
    criteria->addWidget(stopAfterLabel_, 1, 2);
    criteria->addWidget(stopSearchPopUp, 1, 3);
    // Spare width goes to the volume pop-up; the short match counts need none.
    criteria->setColumnStretch(1, 1);
    searchSide->addLayout(criteria);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(searchButton);
    buttonRow->addWidget(spinningIndicator);
    // The stretch gives the remarks the rest of the row and keeps the button and the indicator
    // together on the left.
    buttonRow->addWidget(searchRemarksTextField, 1);
    searchSide->addLayout(buttonRow);
    searchSide->addWidget(searchTableView, 1);
    // The stretches 3, 1 and 1 give the search about three fifths of the width: some 600 of 1000
    // pixels, with 200 for each other column, as far as minimum sizes allow.
    columns->addLayout(searchSide, 3);

    auto* identities = new QGridLayout;
    identities->addWidget(pictureLabel_, 0, 0, 1, 2);
    identities->addWidget(oldPictureIcon, 1, 0);
    identities->addWidget(oldNameTextField, 1, 1);
    identities->addWidget(foundFileLabel_, 2, 0, 1, 2);
    identities->addWidget(newPictureIcon, 3, 0);
    identities->addWidget(newNameTextField, 3, 1);
    // Row 4 holds nothing; it takes up the spare height so that the icons and names stay together
    // at the top.
    identities->setRowStretch(4, 1);
    identities->setColumnStretch(1, 1);
    columns->addLayout(identities, 1);

    auto* actions = new QVBoxLayout;
    actions->addWidget(pathPopUp);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(revealButton);
    fileButtons->addWidget(openButton);
    actions->addLayout(fileButtons);
    actions->addWidget(relinkButton);
    actions->addWidget(replaceAllOccurrencesButton);
    actions->addSpacing(8);
    actions->addWidget(followUpLabel_);
    actions->addWidget(otherMissingImagesPopUp);
    actions->addWidget(otherMissingImagesIncludeSubfoldersButton);
    // Does for this column what the empty row does for the one before.
    actions->addStretch(1);
    columns->addLayout(actions, 1);
}

// The same one above the other, each row as compact as it can be, the find list taking the
// height the others leave.
void XTSearchPanel::layOutStacked()
{
    sideBySide_ = false;
    // The three columns share the narrow width equally, so none is pushed out of sight to the
    // right.
    searchTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* criteria = new QGridLayout;
    criteria->addWidget(findLabel_, 0, 0);
    criteria->addWidget(searchTextField, 0, 1);
    criteria->addWidget(onLabel_, 1, 0);
    criteria->addWidget(volumePopUp, 1, 1);
    // The stop-after pop-up gets a row of its own here, where the wide layout puts it beside the
    // volumes.
    criteria->addWidget(stopAfterLabel_, 2, 0);
    criteria->addWidget(stopSearchPopUp, 2, 1);
    criteria->setColumnStretch(1, 1);
    rows->addLayout(criteria);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(searchButton);
    buttonRow->addWidget(spinningIndicator);
    buttonRow->addWidget(searchRemarksTextField, 1);
    rows->addLayout(buttonRow);
    rows->addWidget(searchTableView, 1);

    auto* identities = new QGridLayout;
    identities->addWidget(pictureLabel_, 0, 0, 1, 2);
    // The found file stands beside the picture in columns 2 and 3, which takes two rows where the
    // wide layout needs four.
    identities->addWidget(foundFileLabel_, 0, 2, 1, 2);
    identities->addWidget(oldPictureIcon, 1, 0);
    identities->addWidget(oldNameTextField, 1, 1);
    identities->addWidget(newPictureIcon, 1, 2);
    identities->addWidget(newNameTextField, 1, 3);
    // Equal stretch on both name columns keeps the two halves balanced, whichever name is longer.
    identities->setColumnStretch(1, 1);
    identities->setColumnStretch(3, 1);
    rows->addLayout(identities);

    rows->addWidget(pathPopUp);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(revealButton);
    fileButtons->addWidget(openButton);
    // Relink shares the row with Reveal and Open, which saves the find list a row's height.
    fileButtons->addWidget(relinkButton);
    rows->addLayout(fileButtons);
    rows->addWidget(replaceAllOccurrencesButton);
    rows->addWidget(followUpLabel_);
    rows->addWidget(otherMissingImagesPopUp);
    rows->addWidget(otherMissingImagesIncludeSubfoldersButton);
}

} // namespace xtension
