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
    view->setFixedSize(XTSearchPanel::kIconSize, XTSearchPanel::kIconSize);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

} // namespace

XTSearchPanel::XTSearchPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("xtSearchPanel"));
    parts_ = new QBoxLayout(QBoxLayout::LeftToRight, this);

    // The search: name, scope, limit, button, and the find list.
    auto* searchSide = new QVBoxLayout;
    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(tr("Find:"), this), 0, 0);
    searchTextField = new QLineEdit(this);
    criteria->addWidget(searchTextField, 0, 1, 1, 3);
    criteria->addWidget(new QLabel(tr("On:"), this), 1, 0);
    volumePopUp = new QComboBox(this);
    criteria->addWidget(volumePopUp, 1, 1);
    criteria->addWidget(new QLabel(tr("Stop after:"), this), 1, 2);
    stopSearchPopUp = new QComboBox(this);
    for (const char* count : { "1", "2", "5", "10", "20", "50", "90" })
        stopSearchPopUp->addItem(tr("%1 matches").arg(QLatin1String(count)));
    criteria->addWidget(stopSearchPopUp, 1, 3);
    criteria->setColumnStretch(1, 1);
    searchSide->addLayout(criteria);

    auto* buttonRow = new QHBoxLayout;
    searchButton = new QPushButton(QStringLiteral("Search"), this);
    spinningIndicator = new QProgressBar(this);
    spinningIndicator->setRange(0, 0);
    spinningIndicator->setMaximumWidth(80);
    searchRemarksTextField = new QLabel(this);
    searchRemarksTextField->setWordWrap(true);
    buttonRow->addWidget(searchButton);
    buttonRow->addWidget(spinningIndicator);
    buttonRow->addWidget(searchRemarksTextField, 1);
    searchSide->addLayout(buttonRow);

    searchTableView = new QTableView(this);
    searchTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    searchTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    searchTableView->setShowGrid(false);
    searchTableView->verticalHeader()->hide();
    searchTableView->horizontalHeader()->setStretchLastSection(true);
    searchTableView->setMinimumHeight(96);
    searchSide->addWidget(searchTableView, 1);
    parts_->addLayout(searchSide, 3);

    // The picture to relink and the file found, each with its icon.
    auto* identities = new QGridLayout;
    oldPictureIcon = iconView(this);
    oldNameTextField = new QLabel(this);
    newPictureIcon = iconView(this);
    newNameTextField = new QLabel(this);
    for (QLabel* name : { oldNameTextField, newNameTextField })
        name->setWordWrap(true);
    identities->addWidget(new QLabel(tr("Picture:"), this), 0, 0, 1, 2);
    identities->addWidget(oldPictureIcon, 1, 0);
    identities->addWidget(oldNameTextField, 1, 1);
    identities->addWidget(new QLabel(tr("Found file:"), this), 2, 0, 1, 2);
    identities->addWidget(newPictureIcon, 3, 0);
    identities->addWidget(newNameTextField, 3, 1);
    identities->setRowStretch(4, 1);
    identities->setColumnStretch(1, 1);
    parts_->addLayout(identities, 1);

    // What can be done with them, and the options of the follow-up check.
    auto* actions = new QVBoxLayout;
    pathPopUp = new QComboBox(this);
    pathPopUp->addItem(tr("Path"));
    actions->addWidget(pathPopUp);
    auto* fileButtons = new QHBoxLayout;
    revealButton = new QPushButton(tr("Reveal"), this);
    openButton = new QPushButton(tr("Open"), this);
    fileButtons->addWidget(revealButton);
    fileButtons->addWidget(openButton);
    actions->addLayout(fileButtons);
    relinkButton = new QPushButton(tr("Relink"), this);
    replaceAllOccurrencesButton = new QCheckBox(tr("Relink all occurrences"), this);
    actions->addWidget(relinkButton);
    actions->addWidget(replaceAllOccurrencesButton);
    actions->addSpacing(8);
    actions->addWidget(new QLabel(tr("Other missing pictures in the folder:"), this));
    otherMissingImagesPopUp = new QComboBox(this);
    for (const QString& title :
        { tr("Relink them"), tr("Ask first"), tr("Relink none"), tr("No check from this panel") })
        otherMissingImagesPopUp->addItem(title);
    otherMissingImagesIncludeSubfoldersButton = new QCheckBox(tr("Include subfolders"), this);
    actions->addWidget(otherMissingImagesPopUp);
    actions->addWidget(otherMissingImagesIncludeSubfoldersButton);
    actions->addStretch(1);
    parts_->addLayout(actions, 1);
}

bool XTSearchPanel::partsSideBySide() const
{
    return parts_->direction() == QBoxLayout::LeftToRight;
}

void XTSearchPanel::resizeEvent(QResizeEvent* event)
{
    arrangeParts(event->size().width());
    QWidget::resizeEvent(event);
}

void XTSearchPanel::arrangeParts(int width)
{
    const bool sideBySide = width >= kSideBySideWidth;
    if (sideBySide == partsSideBySide())
        return;
    parts_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // One above the other, the find list takes the height the others leave.
    parts_->setStretch(1, sideBySide ? 1 : 0);
    parts_->setStretch(2, sideBySide ? 1 : 0);
}

} // namespace xtension
