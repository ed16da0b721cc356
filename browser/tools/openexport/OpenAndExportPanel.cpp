/*
 * Builds the panel's whole widget tree in the constructor: a box for opening pictures above a box
 * for exporting the list. The two make functions assign every control pointer the accessors
 * return, so none is null once construction ends. Widgets, button group and menu have Qt parents
 * and are deleted with the panel. No signal is connected and no stored value read here, so the
 * controls show Qt's defaults until the controller sets them.
 */
#include "browser/tools/openexport/OpenAndExportPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

OpenAndExportPanel::OpenAndExportPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare height to this box, and within it to the application table, which
    // has the same factor.
    layout->addWidget(makeOpenWithBox(), 1);
    layout->addWidget(makeExportBox());
}

QWidget* OpenAndExportPanel::makeOpenWithBox()
{
    auto* box = new QGroupBox(tr("Open With"), this);
    auto* layout = new QVBoxLayout(box);

    // A button group is exclusive by default, so checking one row unchecks the other. Neither
    // starts checked: checkedId() is -1 until the controller chooses 0 or 1.
    openWithMatrix_ = new QButtonGroup(box);
    auto* defaultRow = new QRadioButton(tr("Default application"), box);
    auto* listRow = new QRadioButton(tr("Application from the list"), box);
    openWithMatrix_->addButton(defaultRow, 0);
    openWithMatrix_->addButton(listRow, 1);
    layout->addWidget(defaultRow);

    auto* application = new QHBoxLayout;
    application->setContentsMargins(20, 0, 0, 0);
    defaultApplicationIcon_ = new QLabel(box);
    // The fixed size keeps the name beside it in place when no icon is shown.
    defaultApplicationIcon_->setFixedSize(kApplicationIconSize, kApplicationIconSize);
    defaultApplicationName_ = new QLabel(box);
    defaultApplicationName_->setTextInteractionFlags(Qt::NoTextInteraction);
    application->addWidget(defaultApplicationIcon_);
    application->addWidget(defaultApplicationName_, 1);
    layout->addLayout(application);
    layout->addWidget(listRow);

    openWithTableView_ = new QTableView(box);
    openWithTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With whole-row selection, a click on the icon or the name selects the same single entry.
    openWithTableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    openWithTableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    openWithTableView_->setShowGrid(false);
    openWithTableView_->setWordWrap(false);
    // The table then emits customContextMenuRequested with a viewport point instead of showing a
    // menu itself.
    openWithTableView_->setContextMenuPolicy(Qt::CustomContextMenu);
    openWithTableView_->verticalHeader()->hide();
    openWithTableView_->horizontalHeader()->hide();
    openWithTableView_->horizontalHeader()->setStretchLastSection(true);
    openWithTableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(openWithTableView_, 1);

    // The separator counts as an action, which puts Remove at index 2. An item inserted before the
    // end shifts the positions others rely on.
    openWithContextMenu_ = new QMenu(openWithTableView_);
    openWithContextMenu_->addAction(tr("Add Application…"));
    openWithContextMenu_->addSeparator();
    openWithContextMenu_->addAction(tr("Remove"));
    openWithContextMenu_->addAction(tr("Remove All"));

    auto* listButtons = new QHBoxLayout;
    addApplicationButton_ = new QPushButton(tr("Add…"), box);
    removeButton_ = new QPushButton(tr("Remove"), box);
    addDefaultApplicationButton_ = new QPushButton(tr("Add Default"), box);
    addApplicationButton_->setToolTip(tr("Add an application to the list"));
    addDefaultApplicationButton_->setToolTip(
        tr("Add the selected picture's default application to the list"));
    listButtons->addWidget(addApplicationButton_);
    listButtons->addWidget(removeButton_);
    listButtons->addWidget(addDefaultApplicationButton_);
    layout->addLayout(listButtons);

    openButton_ = new QPushButton(tr("Open"), box);
    auto* openRow = new QHBoxLayout;
    openRow->addStretch(1);
    openRow->addWidget(openButton_);
    layout->addLayout(openRow);
    return box;
}

QWidget* OpenAndExportPanel::makeExportBox()
{
    auto* box = new QGroupBox(tr("Export Picture List"), this);
    auto* form = new QFormLayout(box);

    // The first item added becomes current, so the index starts at 0; PDF is 2. A new format
    // belongs at the end, or stored codes change meaning.
    exportFormatPopUp_ = new QComboBox(box);
    // In the order of the stored format codes.
    exportFormatPopUp_->addItems({ tr("Rich Text (RTF)"), tr("Word Document (DOC)"), tr("PDF") });
    form->addRow(tr("Format:"), exportFormatPopUp_);

    exportFileName_ = new QLineEdit(box);
    form->addRow(tr("Name:"), exportFileName_);

    // Made by hand rather than by the form layout, so that exportPageLabel() can return it.
    exportPageLabel_ = new QLabel(tr("Page:"), box);
    exportPagePopUp_ = new QComboBox(box);
    // In the order of the stored page size codes.
    exportPagePopUp_->addItems({ tr("US Letter"), tr("US Legal"), tr("A4"), tr("B5"), tr("Tabloid"),
        tr("As in Print Settings"), tr("One Page, Size of the View") });
    form->addRow(exportPageLabel_, exportPagePopUp_);

    auto* orientation = new QHBoxLayout;
    // Sibling radio buttons exclude each other by default. With that turned off, a click toggles
    // only the button clicked, so both can be on or both off until the controller sets the pair.
    portraitButton_ = new QRadioButton(tr("Portrait"), box);
    landscapeButton_ = new QRadioButton(tr("Landscape"), box);
    // The controller switches the pair itself.
    portraitButton_->setAutoExclusive(false);
    landscapeButton_->setAutoExclusive(false);
    orientation->addWidget(portraitButton_);
    orientation->addWidget(landscapeButton_);
    orientation->addStretch(1);
    form->addRow(QString(), orientation);

    openExportedFileButton_ = new QCheckBox(tr("Open the exported file"), box);
    form->addRow(QString(), openExportedFileButton_);

    exportButton_ = new QPushButton(tr("Export…"), box);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch(1);
    exportRow->addWidget(exportButton_);
    form->addRow(exportRow);
    return box;
}
