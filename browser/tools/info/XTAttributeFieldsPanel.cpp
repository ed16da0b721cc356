/*
 * Builds the attribute form inside the browser panel's column and keeps it in step with the
 * selection. The constructor hides the browser's table and export button and creates every widget
 * once; after that only their contents change. Each refresh arrives through the wrapper that
 * registerActions installs, rereads the selection, has DecideAttributeFields work out a state and
 * copies that state to the widgets. The path and EPS menus are instead filled each time they are
 * about to open. Choices of units and print setting go back to LeftPanel, while path choices are
 * carried out here.
 */
#include "browser/tools/info/XTAttributeFieldsPanel.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DimensionTexts.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/info/InfoPanelChoices.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/info/PictureInfoTable.h"
#include "browser/tools/info/XTPathPullDown.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/MenuTitles.h"
#include "platform/launchservices/Applications.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace xtension {

namespace {

// Indexed by AttributeField, so the titles must stay in the enum's order; a title out of place
// would label another field's value.
constexpr const char* kFieldTitles[kAttributeFieldCount] = { "Page", "Scale", "Angle", "Size",
    "Dimensions", "Modified", "Format", "Model", "Resolution", "Eff. Resolution", "Layer", "Print",
    "Status", "Application", "Version", "Fonts", "Embedded Fonts", "Colors", "Camera",
    "Focal Length", "ISO Speed", "Exposure", "Kind", "Label", "Profile", "Comments" };

// The units pop-up's items by index, the index being the value stored; 2 is a separator.
constexpr const char* kUnitTitles[] = { "Units", "Document Units", nullptr, "Inches", "Millimeters",
    "Centimeters", "Points", "Picas" };

// Both arrays are indexed by EPSList and must keep its order: entry 1 is the embedded fonts in
// each.
constexpr const char* kEPSTitles[] = { "Fonts", "Embedded Fonts", "Colors" };
constexpr AttributeField kEPSFields[]
    = { AttributeField::fonts, AttributeField::embeddedFonts, AttributeField::colors };

// Dynamic property in which setIcon notes the kind of icon it last set, since the pixmap alone
// does not tell; showsGenericIcon reads it back.
const char* const kGenericProperty = "genericIcon";

// The button is the menu's parent and so deletes it. With InstantPopup a press opens the menu at
// once, and the button has no action of its own.
QToolButton* pullDown(const QString& title, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(new QMenu(button));
    return button;
}

} // namespace

XTAttributeFieldsPanel::XTAttributeFieldsPanel(LeftPanel& leftPanel)
    : leftPanel_(leftPanel)
{
    setObjectName(QStringLiteral("attributeFields"));
    InfoPanelView& view = leftPanel_.view();
    // This form has neither the information table nor the export of one picture's information.
    view.infoPanelTableView()->hide();
    view.exportSingleImageInfoButton()->hide();
    // The scroll area takes ownership of this panel and, being resizable, fits it to its own
    // width. Long values therefore wrap instead of scrolling sideways, which is why the horizontal
    // bar can be off. The stretch of 1 gives the form the column's spare height.
    if (auto* column = qobject_cast<QVBoxLayout*>(view.parentWidget()->layout())) {
        auto* scroll = new QScrollArea(view.parentWidget());
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(this);
        column->addWidget(scroll, 1);
    }
    buildFields();
    // Connected after the browser panel's: its items are replaced.
    connect(view.pathMenu(), &QMenu::aboutToShow, this, [this] { pathMenuNeedsUpdate(); });
}

// Creates the icon row and then one row per AttributeField. Must run once, before any refresh,
// because the other methods use the widgets without checking for null.
void XTAttributeFieldsPanel::buildFields()
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(4, 0, 4, 4);
    form->setVerticalSpacing(2);
    form->setHorizontalSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    setFont(small);

    auto* icons = new QHBoxLayout;
    finderIcon_ = new QLabel(this);
    creatorIcon_ = new QLabel(this);
    for (QLabel* icon : { finderIcon_, creatorIcon_ })
        icon->setFixedSize(kIconSize, kIconSize);
    finderLabelSwatch_ = new QLabel(this);
    finderLabelSwatch_->setFixedSize(16, 16);
    finderLabelSwatch_->setAutoFillBackground(true);
    noneX_ = new QLabel(QStringLiteral("×"), this);
    icons->addWidget(finderIcon_);
    icons->addWidget(creatorIcon_);
    icons->addStretch(1);
    icons->addWidget(finderLabelSwatch_);
    icons->addWidget(noneX_);
    form->addRow(icons);

    // The loop index doubles as the AttributeField value, which ties together the label in
    // fields_, its title and its place in the form. Most rows are the bare label; five get a
    // container holding the label and a control beside it.
    for (std::size_t i = 0; i < kAttributeFieldCount; ++i) {
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        fields_[i] = value;
        const auto which = AttributeField(i);
        QWidget* row = value;
        if (which == AttributeField::dimensions || which == AttributeField::suppression
            || which == AttributeField::fonts || which == AttributeField::embeddedFonts
            || which == AttributeField::colors) {
            row = new QWidget(this);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(value, 1);
            if (which == AttributeField::dimensions) {
                dimensionsPopUp_ = new QComboBox(row);
                auto* model = qobject_cast<QStandardItemModel*>(dimensionsPopUp_->model());
                // The null title becomes a separator that takes up an index of its own, so the
                // titles after it keep their table positions: Inches is item 3 and Picas item 7.
                // Leaving it out would shift every stored unit after it.
                for (const char* title : kUnitTitles) {
                    if (!title) {
                        dimensionsPopUp_->insertSeparator(dimensionsPopUp_->count());
                        continue;
                    }
                    dimensionsPopUp_->addItem(QLatin1String(title));
                }
                // Item 0 is only a heading, so it is disabled and cannot be picked.
                if (model)
                    model->item(0)->setEnabled(false);
                // The activated signal comes only from the user's choice, not from
                // setCurrentIndex, so loading the stored unit does not trigger the action again.
                connect(dimensionsPopUp_, &QComboBox::activated, this,
                    [this](int index) { leftPanel_.dimensionsPopUpAction(index); });
                dimensionsPopUp_->setMaximumWidth(72);
                line->addWidget(dimensionsPopUp_);
            } else if (which == AttributeField::suppression) {
                suppressionPopUp_ = pullDown(tr("Set"), row);
                const char* titles[] = { "Print", "Suppress Printout" };
                // Items are numbered from 1, as suppressionPopUpAction receives them: 1 is Print,
                // 2 is Suppress Printout.
                for (int item = 1; item <= 2; ++item) {
                    QAction* action
                        = suppressionPopUp_->menu()->addAction(QLatin1String(titles[item - 1]));
                    action->setCheckable(true);
                    // The call is queued, so it runs from the event loop after the triggered
                    // signal has been handled, not in the middle of the menu's own event handling.
                    // With this panel as the context, a call still waiting is dropped if the panel
                    // is destroyed.
                    connect(action, &QAction::triggered, this, [this, item] {
                        QMetaObject::invokeMethod(
                            this, [this, item] { leftPanel_.suppressionPopUpAction(item); },
                            Qt::QueuedConnection);
                    });
                }
                line->addWidget(suppressionPopUp_);
            } else {
                // The field's position in kEPSFields is its EPSList value, so embeddedFonts gives
                // 1. The search always succeeds, since only those three fields reach this branch.
                const std::size_t list = std::size_t(
                    std::find(std::begin(kEPSFields), std::end(kEPSFields), which) - kEPSFields);
                QToolButton* button = pullDown(tr("List"), row);
                epsPullDowns_[list] = button;
                connect(button->menu(), &QMenu::aboutToShow, this,
                    [this, list] { menuNeedsUpdate(EPSList(list)); });
                line->addWidget(button);
            }
        }
        form->addRow(tr(kFieldTitles[i]), row);
    }
}

// The capture copies the handler already installed before the assignment replaces it, so the
// browser panel's handler must be registered first; an empty one would throw when called. Calling
// this twice would nest the wrappers and refresh this panel twice. The panel must live as long as
// the action can be invoked.
void XTAttributeFieldsPanel::registerActions(BrowserActions& actions)
{
    actions.tools.info.displaySelectedRowInLeftPlacard
        = [browserPanel = actions.tools.info.displaySelectedRowInLeftPlacard, this] {
              browserPanel();
              displaySelectedRowInLeftPlacard();
          };
}

void XTAttributeFieldsPanel::leftPanelLoadControls()
{
    // A stored 0, which is the heading, or a value outside the items selects item 1, Document
    // Units. With eight items counting the separator, 7 is the highest index accepted.
    const qint64 units = getGlobal(QStringLiteral("dimensionsUnits")).toLongLong();
    dimensionsPopUp_->setCurrentIndex(
        units > 0 && units < dimensionsPopUp_->count() ? int(units) : 1);
    noneX_->hide();
    leftPanel_.view().selectionLabel()->hide();
}

// Copies one freshly decided state to all widgets. Without a selection a default picinfo stands in
// for the record, and its details are still dereferenced for the application's path further down,
// so a default record must have details too.
void XTAttributeFieldsPanel::displaySelectedRowInLeftPlacard()
{
    const int selection = GetListSelectionType();
    const picinfo record = FirstSelectedPicture().value_or(picinfo());
    // The dimensions text is worked out only for a single picture, the one case in which it is
    // shown.
    const AttributeFieldsState state = DecideAttributeFields(selection, record,
        selection == kSingleSelection ? RecordDimensionsText(record) : QString(),
        gPictureStatusProfile);

    for (std::size_t i = 0; i < kAttributeFieldCount; ++i)
        fields_[i]->setText(state.texts[i]);
    // The value label is hidden only when a single picture's list was not read. With none or
    // several selected it stays visible but blank, and the pull-down is disabled in all these
    // cases.
    for (std::size_t list = 0; list < 3; ++list) {
        fields_[std::size_t(kEPSFields[list])]->setVisible(
            selection != kSingleSelection || state.epsCountShown[list]);
        epsPullDowns_[list]->setEnabled(state.epsPullDownEnabled[list]);
    }
    QLabel& status = *field(AttributeField::status);
    // An empty style sheet removes the colour left by the previous picture.
    status.setStyleSheet(
        state.statusColor ? QStringLiteral("color: %1").arg(state.statusColor->name()) : QString());
    finderLabelSwatch_->setVisible(state.labelSwatch.has_value());
    // The colour is touched only when there is a swatch; a hidden one keeps its old colour, which
    // is replaced before it shows again.
    if (state.labelSwatch)
        finderLabelSwatch_->setStyleSheet(
            QStringLiteral("background-color: %1").arg(state.labelSwatch->name()));
    noneX_->setVisible(state.noLabelMarkShown);
    suppressionPopUp_->setEnabled(state.suppressionPopUpEnabled);
    leftPanel_.view().fullSizeThumbnailButton()->setEnabled(state.fullSizeThumbnailButtonEnabled);
    setIcon(*creatorIcon_, state.creatorIconGeneric, record.details->defaultAppPath);
    setIcon(*finderIcon_, state.finderIconGeneric, record.posixPath);
    updatePrintMarks();
}

// The marks come from the displayed list's records rather than from the single record used above,
// so they also work for several pictures. A mark that is neither Print nor Suppress leaves both
// items unchecked. The positions 0 and 1 rely on the order in which buildFields added the actions.
// Setting a check here does not emit triggered, so no print setting is changed by a refresh.
void XTAttributeFieldsPanel::updatePrintMarks()
{
    const PrintMark mark = PrintPopUpMark(DisplayPictureListRecords());
    const QList<QAction*> items = suppressionPopUp_->menu()->actions();
    items.at(0)->setChecked(mark == PrintMark::Print);
    items.at(1)->setChecked(mark == PrintMark::Suppress);
}

// Callers pass a path in either case, but it is read only when the icon is not generic. When no
// icon is found, the property is left alone along with the pixmap, so the two still agree.
void XTAttributeFieldsPanel::setIcon(QLabel& view, bool generic, const QString& path)
{
    if (!generic) {
        const QIcon icon = launchservices::iconForFile(path);
        // No icon from the workspace leaves the view as it was.
        if (icon.isNull())
            return;
        view.setPixmap(icon.pixmap(kIconSize, kIconSize));
        view.setProperty(kGenericProperty, false);
        return;
    }
    view.setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(kIconSize, kIconSize));
    view.setProperty(kGenericProperty, true);
}

// A view that setIcon has not yet reached has no such property and answers false.
bool XTAttributeFieldsPanel::showsGenericIcon(const QLabel& view)
{
    return view.property(kGenericProperty).toBool();
}

void XTAttributeFieldsPanel::pathMenuNeedsUpdate()
{
    QMenu& menu = *leftPanel_.view().pathMenu();
    // Throws away the items that the browser panel's own handler has just put in, which is why
    // this must run second.
    menu.clear();
    const std::vector<PathPullDownItem> items = XTPathPullDownItems(
        GetListSelectionType(), FirstSelectedPicture().value_or(picinfo()), gPictureStatusProfile);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu.addAction(appkit::literalTitle(items[i].title));
        action->setEnabled(items[i].enabled);
        if (!items[i].path.isEmpty()) {
            const QIcon icon = launchservices::iconForFile(items[i].path);
            if (!icon.isNull())
                action->setIcon(icon.pixmap(kIconSize, kIconSize));
        }
        // The action remembers only its number, counted from 1, not the path; pathPopUpAction
        // works out the target again from the selection at that moment.
        const int item = int(i) + 1;
        connect(action, &QAction::triggered, this, [this, item] {
            QMetaObject::invokeMethod(
                this, [this, item] { pathPopUpAction(item); }, Qt::QueuedConnection);
        });
    }
}

// Counts the items with the same function that filled the menu, so the number means the same entry
// as long as the selection has not changed since. No selection, no usable choice and a failed
// reveal or open all end in the same beep.
void XTAttributeFieldsPanel::pathPopUpAction(int item)
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    const std::optional<PathChoice> choice = selected
        ? XTPathChoice(selected->posixPath,
            int(XTPathPullDownItems(GetListSelectionType(), *selected, gPictureStatusProfile)
                    .size()),
            item)
        : std::nullopt;
    const bool shown = choice
        && (choice->kind == PathChoice::Kind::revealFile
                ? launchservices::revealInFileViewer({ choice->path }).action
                    != launchservices::RevealResult::Action::Failed
                : launchservices::openFileWithDefaultApplication(choice->path));
    if (!shown)
        appkit::alertService().beep();
}

void XTAttributeFieldsPanel::menuNeedsUpdate(EPSList list)
{
    // Rebuilt on each opening from the current first selected picture. If there is none, or its
    // list was not read, only the disabled title remains.
    QMenu& menu = *epsPullDowns_[std::size_t(list)]->menu();
    menu.clear();
    menu.addAction(tr(kEPSTitles[std::size_t(list)]))->setEnabled(false);
    const std::optional<picinfo> record = FirstSelectedPicture();
    if (const QStringList* names = record ? EPSNamesOf(list, *record) : nullptr) {
        for (const QString& name : *names)
            menu.addAction(appkit::literalTitle(name));
    }
}

} // namespace xtension
