/*
 * Builds the panel's widgets from top to bottom in one constructor: preview, name row, path
 * pull-down, button row and table. No signal is connected here, and the name fields, the path menu
 * and the table start out empty. The Qt parents own the widgets, so the stored pointers are plain
 * references that last as long as the view.
 */
#include "browser/tools/info/InfoPanelView.h"

#include "browser/tools/info/PictureInfoTable.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

InfoPanelView::InfoPanelView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The full-size button sits in the preview's lower right corner.
    auto* preview = new QWidget(this);
    auto* previewLayout = new QGridLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewView_ = new QLabel(preview);
    // A fixed size keeps the controls below from moving when an image comes, goes or has another
    // shape.
    previewView_->setFixedSize(kPreviewWidth, kPreviewHeight);
    previewView_->setAlignment(Qt::AlignCenter);
    previewView_->setFrameShape(QFrame::StyledPanel);
    fullSizeThumbnailButton_ = new QToolButton(preview);
    fullSizeThumbnailButton_->setText(QStringLiteral("\u2922"));
    fullSizeThumbnailButton_->setToolTip(tr("Point here for a large preview"));
    fullSizeThumbnailButton_->setAutoRaise(true);
    // Both widgets share cell 0, 0. The button is created after the label and so lies on top of
    // it.
    previewLayout->addWidget(previewView_, 0, 0);
    previewLayout->addWidget(fullSizeThumbnailButton_, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(preview, 0, Qt::AlignHCenter);

    auto* nameRow = new QHBoxLayout;
    // Long names are cut, never widen the panel.
    nameNoEdit_ = new QLabel(this);
    nameNoEdit_->setMinimumWidth(1);
    nameNoEdit_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = nameNoEdit_->font();
    bold.setBold(true);
    nameNoEdit_->setFont(bold);
    nameEditable_ = new QLineEdit(this);
    nameEditable_->setMinimumWidth(1);
    selectionLabel_ = new QLabel(this);
    selectionLabel_->setMinimumWidth(1);
    selectionLabel_->setAlignment(Qt::AlignCenter);
    selectionLabel_->setFont(bold);
    rename_ = new QCheckBox(tr("Rename"), this);
    // The three name widgets have the same stretch, but a hidden widget takes no room in a layout.
    // Whichever one is shown therefore fills the row up to the rename switch.
    nameRow->addWidget(nameNoEdit_, 1);
    nameRow->addWidget(nameEditable_, 1);
    nameRow->addWidget(selectionLabel_, 1);
    nameRow->addWidget(rename_);
    layout->addLayout(nameRow);

    pathPopUp_ = new QToolButton(this);
    pathPopUp_->setText(tr("Path"));
    pathPopUp_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A press opens the menu at once, so the button needs no click action of its own.
    pathPopUp_->setPopupMode(QToolButton::InstantPopup);
    pathPopUp_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pathMenu_ = new QMenu(pathPopUp_);
    pathPopUp_->setMenu(pathMenu_);
    layout->addWidget(pathPopUp_);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& title, const QString& toolTip) {
        auto* made = new QToolButton(this);
        made->setText(title);
        made->setToolTip(toolTip);
        made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(made);
        return made;
    };
    showInDocument_ = button(tr("Show"), tr("Show in Document"));
    revealInFolder_ = button(tr("Reveal"), tr("Reveal in File Manager"));
    exportSingleImageInfoButton_ = button(tr("Export…"), tr("Export Picture Info"));
    layout->addLayout(buttons);

    infoPanelTableView_ = new PictureInfoTable(this);
    // The only row with a stretch factor, so the table takes the height that the others leave.
    layout->addWidget(infoPanelTableView_, 1);
}
