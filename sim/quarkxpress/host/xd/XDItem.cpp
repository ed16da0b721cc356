/*
 * Wraps a dialog item in one Qt widget chosen by its kind and translates both ways. What the user
 * does arrives as a Qt signal or filtered event and leaves through the item's callbacks as an
 * event code with one packed number. Calls from the program go through casts of the widget
 * pointer, so a method that does not suit the kind answers false, nothing or -1, or has no effect.
 * The widget belongs to its Qt parent, while the item keeps the state, the tab pages' codes and
 * the meta-list handles by cell.
 */
#include "sim/quarkxpress/host/xd/XDItem.h"

#include "platform/carbon/MacVirtualKeys.h"
#include "sim/quarkxpress/host/xd/ListCellDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeWidget>

#include <utility>

namespace sim::quarkxpress {

namespace {

// What picture items and picture buttons have in common: their picture, drawn to fit.
class PictureShown {
public:
    virtual ~PictureShown() = default;
    void setPicture(const QPixmap& picture)
    {
        picture_ = picture;
        // Reaches the widget through a virtual call, so it must not run from this class's own
        // constructor. The derived constructors call it from their bodies, where their surface()
        // is already in place.
        surface().update();
    }

protected:
    virtual QWidget& surface() = 0;
    void paintPicture()
    {
        QWidget& widget = surface();
        // A null picture paints nothing, which is how setting one clears the item.
        if (picture_.isNull())
            return;
        QPainter painter(&widget);
        // Pictures are shrunk but never enlarged. A 200 by 100 picture in a 100 by 100 widget
        // becomes 100 by 50 and is drawn at (0, 25), while a 40 by 40 one keeps its size and lands
        // at (30, 30).
        const QPixmap fitted
            = picture_.size().width() > widget.width() || picture_.size().height() > widget.height()
            ? picture_.scaled(widget.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture_;
        painter.drawPixmap(
            (widget.width() - fitted.width()) / 2, (widget.height() - fitted.height()) / 2, fitted);
    }

private:
    QPixmap picture_;
};

// A picture item: a press reported (a click, or for a picture button a press).
class PictureItem final : public QWidget, public PictureShown {
public:
    PictureItem(QWidget* parent, const QPixmap& picture, std::function<void()> pressed)
        : QWidget(parent)
        , pressed_(std::move(pressed))
    {
        setPicture(picture);
    }

protected:
    QWidget& surface() override { return *this; }
    void paintEvent(QPaintEvent*) override { paintPicture(); }
    // The base handler is not called, as it would ignore the event and pass the press on to the
    // parent widget. Buttons other than the left are swallowed here without a report.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && isEnabled() && pressed_)
            pressed_();
    }

private:
    std::function<void()> pressed_;
};

// The dialog's default button drawn by its picture: pressed and let go as a push button is
// (Return presses it too), its title the accessible text.
class DefaultPictureButton final : public QPushButton, public PictureShown {
public:
    DefaultPictureButton(QWidget* parent, const QPixmap& picture, const QString& title)
        : QPushButton(title, parent)
    {
        setPicture(picture);
        // A click must not take the keyboard focus from an edit field. Return still reaches the
        // button because it is the dialog's default, which does not depend on focus.
        setFocusPolicy(Qt::NoFocus);
        setDefault(true);
        setAutoDefault(true);
    }

protected:
    QWidget& surface() override { return *this; }
    // Replaces the push button's own painting altogether, so neither frame nor title is drawn.
    void paintEvent(QPaintEvent*) override { paintPicture(); }
};

// A user item: the XTension's drawing kept and painted, an image in a rectangle or the
// theme's chasing arrows, twelve spokes of which the frame's is the darkest.
class UserItem final : public QWidget {
public:
    using QWidget::QWidget;
    void showImage(const QImage& image, const QRect& place)
    {
        image_ = image;
        place_ = place;
        // An image and the arrows exclude each other: showing one clears the other, so a paint
        // finds at most one of them. A null image therefore leaves the item blank.
        frame_.reset();
        update();
    }
    void showArrows(int frame)
    {
        image_ = {};
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!image_.isNull())
            painter.drawImage(place_, image_);
        if (!frame_)
            return;
        constexpr int kSpokes = 12;
        // Half the shorter side, so the wheel stays round in an oblong item. At 16 by 16 the
        // radius is 8, the pen is 2 wide and the spokes run from 3.6 to 6.8 pixels from the
        // centre.
        const double radius = std::min(width(), height()) / 2.0;
        painter.translate(width() / 2.0, height() / 2.0);
        QPen pen(palette().color(QPalette::WindowText));
        pen.setWidthF(std::max(1.5, radius / 4));
        pen.setCapStyle(Qt::RoundCap);
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            // How many steps the spoke lies behind the frame. The second modulo is there because
            // C++ keeps the sign of a negative remainder: with frame 2, spoke 3 gives -1, then 11.
            // It also lets the frame be negative or grow past 12, so frame 14 looks like frame 2.
            const int age = ((*frame_ - spoke) % kSpokes + kSpokes) % kSpokes;
            QColor color = pen.color();
            // Opacity falls evenly from 1.0 at age 0 to 0.2 at age 11, so the oldest spoke stays
            // faintly visible.
            color.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
            pen.setColor(color);
            painter.setPen(pen);
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
            // Turns the painter by 30 degrees, clockwise because y grows downwards. The same
            // upright line is drawn in every pass and lands on the next spoke.
            painter.rotate(360.0 / kSpokes);
        }
    }

private:
    QImage image_;
    QRect place_;
    std::optional<int> frame_;
};

// A press on a list's rows, told with the row (-1 below the last) and the horizontal position
// in the row, for lists that hold several things a row.
class RowPressReporter final : public QObject {
public:
    RowPressReporter(QTreeWidget* list, std::function<void(int row, int x)> pressed)
        : QObject(list)
        , list_(list)
        , pressed_(std::move(pressed))
    {
        // Mouse events of a scrolling view go to its viewport, so a filter on the list itself
        // would miss the presses. The filter is a child of the list and is deleted with it.
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex index = list_->indexAt(at);
            // Adding the scroll offset turns the position in the view into one in the row: a press
            // at 30 in a list scrolled by 50 is told as 80. The report goes out before the list
            // handles the press, so the selection is still the old one at that moment.
            pressed_(
                index.isValid() ? index.row() : -1, at.x() + list_->horizontalScrollBar()->value());
        }
        // The press goes on to the list, which still has to select the row.
        return false;
    }

private:
    QTreeWidget* list_;
    std::function<void(int row, int x)> pressed_;
};

// Return and Enter in an edit field are the field's: told with their virtual key, and kept
// from the dialog, which would take them as a press of its default button.
class ReturnKeyReporter final : public QObject {
public:
    ReturnKeyReporter(QLineEdit* edit, std::function<void(std::int32_t key)> typed)
        : QObject(edit)
        , typed_(std::move(typed))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt asks with ShortcutOverride whether the focused widget wants a key before treating it
        // as a shortcut. Accepting that claims the key, which then comes as an ordinary KeyPress.
        // The report waits for the KeyPress, so a stroke is not told twice.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A key without a virtual key code is told as 0.
        if (event->type() == QEvent::KeyPress)
            typed_(MacVirtualKeyForQtKey(key->key(), key->modifiers()).value_or(0));
        event->accept();
        // Stops the key before the line edit sees it, so the edit does not emit editingFinished
        // for Return. In these fields that signal comes from losing the focus.
        return true;
    }

private:
    std::function<void(std::int32_t key)> typed_;
};

QFont fontOf(const QFont& base, std::int16_t attribute)
{
    // Bold and italic are set from the attribute either way, so a bold base font does not carry
    // over to a plain entry. The small attribute scales the base size: 12 points become 10.2.
    QFont font = base;
    font.setBold(attribute & XD_METALIST_BOLD);
    font.setItalic(attribute & XD_METALIST_ITALIC);
    if (attribute & XD_METALIST_SMALL)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// The pointer leads into the caller's contents and holds while those live unchanged. Null means
// there is no entry of that sort.
const MetaListEntry* firstOf(const MetaList& contents, MetaListEntry::What what)
{
    for (const MetaListEntry& entry : contents.entries) {
        if (entry.what == what)
            return &entry;
    }
    return nullptr;
}

QStandardItemModel* popupModel(QComboBox* popup)
{
    // The combo box has no call of its own to disable a row, but the items of its standard model
    // do. The answer is null if the pop-up has another sort of model.
    return qobject_cast<QStandardItemModel*>(popup->model());
}

bool inRange(int row, int count)
{
    return row >= 0 && row < count;
}

} // namespace

// Builds the widget for the kind as a child of the surface, connects its signals and places it.
// The connections hold a plain pointer to the item, so the item must live for as long as its
// widget can signal. An unknown kind gives null before any widget is made, which callers must
// expect.
std::unique_ptr<XDItem> XDItem::create(
    const XDItemCreation& c, QWidget* surface, XDItemEvents events)
{
    std::unique_ptr<XDItem> item(new XDItem);
    item->id_ = c.id;
    item->kind_ = c.kind;
    // Moved in before the switch because the list case hands drawCell on from here. The parameter
    // itself is empty after this line.
    item->events_ = std::move(events);
    XDItem* self = item.get();
    // Captures the item's address, which stays the same when the unique_ptr is moved to the
    // caller. The callback is looked up at each call, and an unset one is skipped.
    const auto act = [self](std::int32_t event, std::int32_t data = 0) {
        if (self->events_.action)
            self->events_.action(event, data);
    };
    switch (c.kind) {
    case XD_BUTTON: {
        auto* button = new QPushButton(c.text, surface);
        const bool isDefault = c.values[0] == XD_DEFAULT_BUTTON;
        button->setDefault(isDefault);
        // Turned off for ordinary buttons, since in a dialog a focused auto-default button would
        // take Return in place of the default one.
        button->setAutoDefault(isDefault);
        // The click is told first and the default button's callback follows. The item is used
        // again after the first callback, so the action handler must not destroy it.
        QObject::connect(button, &QPushButton::clicked, button, [self, act, isDefault] {
            act(XDE_CLICK);
            if (isDefault && self->events_.defaultButton)
                self->events_.defaultButton();
        });
        item->widget_ = button;
        break;
    }
    case XD_STATICTEXT: {
        auto* label = new QLabel(c.text, surface);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->widget_ = label;
        break;
    }
    case XD_EDITTEXT: {
        auto* edit = new QLineEdit(c.text, surface);
        // Uses textEdited rather than textChanged, so text put in by setText is not reported as
        // typing.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [act] { act(XDE_CLICK); });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [self] {
            if (self->events_.editDone)
                self->events_.editDone();
        });
        new ReturnKeyReporter(edit, [act](std::int32_t key) { act(XDE_KEYDOWN, key); });
        item->widget_ = edit;
        break;
    }
    case XD_CHECKBOX:
    case XD_RADIOBUTTON: {
        QAbstractButton* box = c.kind == XD_CHECKBOX
            ? static_cast<QAbstractButton*>(new QCheckBox(c.text, surface))
            : new QRadioButton(c.text, surface);
        // Radio buttons on the same parent would otherwise uncheck one another, and a checked one
        // could not be cleared by setValue(0). With this off, a click simply toggles the button,
        // as it does a check box.
        box->setAutoExclusive(false);
        QObject::connect(box, &QAbstractButton::clicked, box, [act] { act(XDE_CLICK); });
        item->widget_ = box;
        break;
    }
    case XD_POPUP: {
        auto* popup = new QComboBox(surface);
        // The activated signal comes from the user's choice, even of the row already shown, and
        // not from setCurrentIndex in setValue.
        QObject::connect(
            popup, &QComboBox::activated, popup, [act](int row) { act(XDE_ROWCHOSEN, row); });
        item->widget_ = popup;
        break;
    }
    case XD_LIST: {
        auto* list = new QTreeWidget(surface);
        // A creation value of 0 or less still gives one column, which the row methods can then
        // address as column 0.
        list->setColumnCount(std::max(1, c.values[0]));
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Every list gets this delegate here, and setRowHeight and setCellInset rely on it when
        // they cast without a check.
        list->setItemDelegate(new ListCellDelegate(list, c.id, item->events_.drawCell));
        // Allows a column to be narrowed down to 0; with the style's minimum, small widths given
        // to setColumnWidth would be raised.
        list->header()->setMinimumSectionSize(0);
        QObject::connect(
            list, &QTreeWidget::itemSelectionChanged, list, [act] { act(XDE_SELECTION); });
        QObject::connect(
            list, &QTreeWidget::itemDoubleClicked, list, [act] { act(XDE_DOUBLECLICK); });
        // A header click comes with the column and the order the indicator shows now.
        list->header()->setSectionsClickable(true);
        list->header()->setSortIndicatorShown(true);
        QObject::connect(
            list->header(), &QHeaderView::sectionClicked, list, [list, act](int column) {
                const int order
                    = list->header()->sortIndicatorOrder() == Qt::AscendingOrder ? 1 : 2;
                // The column sits in the low 16 bits and the order above them: column 2,
                // descending, gives 2 + 2 * 65536 = 131074.
                act(XDE_HEADERCLICK, column | (order << 16));
            });
        // Packed like the header click: row 3 pressed at 40 gives 3 + 40 * 65536 = 2621443. For a
        // press below the rows the whole number is -1, because -1 has all its bits set.
        new RowPressReporter(list, [act](int row, int x) { act(XDE_GRIDCLICK, row | (x << 16)); });
        item->widget_ = list;
        break;
    }
    case XD_PROGRESSBAR: {
        auto* bar = new QProgressBar(surface);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        item->widget_ = bar;
        break;
    }
    case XD_PICTUREBUTTON:
        // A picture button carries its default mark in the second value, where a plain button has
        // it in the first. Without the mark it falls through and becomes a PictureItem that
        // reports the press alone.
        if (c.values[1] == XD_DEFAULT_BUTTON) {
            // Its press and release are told; the release over it is the default button's.
            auto* button = new DefaultPictureButton(surface, c.picture, c.text);
            QObject::connect(button, &QPushButton::pressed, button, [act] { act(XDE_PRESS); });
            QObject::connect(button, &QPushButton::released, button, [act] { act(XDE_RELEASE); });
            // Qt emits released before clicked, so the handlers see the press, the release and
            // then the default action. If the mouse is let go outside the button, the last of
            // these does not come.
            QObject::connect(button, &QPushButton::clicked, button, [self] {
                if (self->events_.defaultButton)
                    self->events_.defaultButton();
            });
            item->widget_ = button;
            break;
        }
        [[fallthrough]];
    case XD_PICTURE: {
        const bool button = c.kind == XD_PICTUREBUTTON;
        // Pictures act on the press, as the dialog manager's picture items do: an action that
        // tracks the mouse (the grip's live resize) runs while the button is held.
        item->widget_ = new PictureItem(
            surface, c.picture, [act, button] { act(button ? XDE_PRESS : XDE_CLICK); });
        break;
    }
    case XD_TAB:
        item->widget_ = new QStackedWidget(surface);
        break;
    case XD_SLIDER: {
        auto* slider = new QSlider(Qt::Horizontal, surface);
        // An upper bound below the lower one is raised to it, leaving a slider with a single
        // value. The step is likewise kept at 1 or more.
        slider->setRange(c.values[0], std::max(c.values[0], c.values[1]));
        slider->setSingleStep(std::max(1, c.values[2]));
        slider->setPageStep(std::max(1, c.values[2]));
        // A drag is told once, when the handle is let go, and not at each position on the way.
        QObject::connect(slider, &QSlider::sliderReleased, slider, [act] { act(XDE_CLICK); });
        QObject::connect(slider, &QSlider::actionTriggered, slider, [slider, act](int action) {
            if (action != QAbstractSlider::SliderMove && !slider->isSliderDown())
                act(XDE_CLICK);
        });
        item->widget_ = slider;
        break;
    }
    case XD_USERITEM:
        item->widget_ = new UserItem(surface);
        break;
    default:
        return nullptr;
    }
    item->widget_->setObjectName(QStringLiteral("item%1").arg(c.id));
    item->widget_->setGeometry(c.rect);
    // A child added to a parent that is already on screen stays hidden until shown.
    item->widget_->show();
    return item;
}

// Leaves the widget alone, since its Qt parent deletes it. Handles still held should be collected
// through metalistHandles beforehand, as the item does nothing with them here.
XDItem::~XDItem() = default;

bool XDItem::setState(std::int16_t state)
{
    // The state is one of three values rather than a set of flags. Any other value leaves both the
    // item and the widget as they were.
    if (state != XD_STATE_ENABLED && state != XD_STATE_DISABLED && state != XD_STATE_HIDDEN)
        return false;
    state_ = state;
    widget_->setVisible(state != XD_STATE_HIDDEN);
    // A hidden item is disabled as well, so going from hidden to enabled must set both properties
    // again.
    widget_->setEnabled(state == XD_STATE_ENABLED);
    return true;
}

QRect XDItem::rect() const
{
    return widget_->geometry();
}

void XDItem::setRect(const QRect& rect, bool redraw)
{
    widget_->setGeometry(rect);
    // Paints at once instead of waiting for the event loop. Without the flag, Qt still repaints in
    // its own time after the geometry changes.
    if (redraw)
        widget_->repaint();
}

std::optional<QString> XDItem::text() const
{
    // The abstract button covers push buttons, check boxes, radio buttons and the default picture
    // button, whose title is never painted. A pop-up answers with its current row's text, although
    // setText refuses pop-ups.
    if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget_))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        return edit->text();
    if (auto* popup = qobject_cast<QComboBox*>(widget_))
        return popup->currentText();
    return std::nullopt;
}

bool XDItem::setText(const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->setText(text);
    else
        return false;
    return true;
}

std::optional<int> XDItem::rowCount() const
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_))
        return popup->count();
    if (auto* list = qobject_cast<QTreeWidget*>(widget_))
        return list->topLevelItemCount();
    return std::nullopt;
}

std::optional<QString> XDItem::rowText(int row, int column) const
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        if (!inRange(row, popup->count()))
            return std::nullopt;
        return popup->itemText(row);
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (!inRange(column, list->columnCount()))
            return std::nullopt;
        // The header has to be asked for before the range check, which turns away -1. For a pop-up
        // the column is ignored and -1 is out of range.
        if (row == -1)
            return list->headerItem()->text(column);
        if (!inRange(row, list->topLevelItemCount()))
            return std::nullopt;
        return list->topLevelItem(row)->text(column);
    }
    return std::nullopt;
}

bool XDItem::setRowText(int row, int column, const QString& text)
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        if (!inRange(row, popup->count()))
            return false;
        popup->setItemText(row, text);
        return true;
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (!inRange(column, list->columnCount()))
            return false;
        if (row == -1) {
            list->headerItem()->setText(column, text);
            list->setHeaderHidden(false);
            return true;
        }
        if (!inRange(row, list->topLevelItemCount()))
            return false;
        list->topLevelItem(row)->setText(column, text);
        return true;
    }
    return false;
}

std::optional<bool> XDItem::rowSelected(int row) const
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(row, list->topLevelItemCount()))
        return std::nullopt;
    return list->topLevelItem(row)->isSelected();
}

bool XDItem::setRowSelected(int row, bool selected)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(row, list->topLevelItemCount()))
        return false;
    // Keeps the list from emitting itemSelectionChanged, so this change is not told as the user's.
    // The selection model is a separate object and still signals, so the view repaints.
    const QSignalBlocker quiet(list);
    list->topLevelItem(row)->setSelected(selected);
    return true;
}

std::optional<int> XDItem::columnWidth(int column) const
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(column, list->columnCount()))
        return std::nullopt;
    return list->columnWidth(column);
}

bool XDItem::setColumnWidth(int column, int width)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(column, list->columnCount()) || width < 0)
        return false;
    // A stretched last column would read back wider than it was set.
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(column, width);
    return true;
}

bool XDItem::setRowHeight(int height)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || height <= 0)
        return false;
    static_cast<ListCellDelegate*>(list->itemDelegate())->setRowHeight(height);
    // The view keeps the positions it has worked out, so a new height shows after a fresh layout.
    list->doItemsLayout();
    return true;
}

bool XDItem::setCellInset(int inset)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || inset < 0)
        return false;
    static_cast<ListCellDelegate*>(list->itemDelegate())->setInset(inset);
    list->doItemsLayout();
    list->viewport()->update();
    return true;
}

bool XDItem::revealRow(int row)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(row, list->topLevelItemCount()))
        return false;
    list->scrollToItem(list->topLevelItem(row));
    return true;
}

bool XDItem::setSortIndicator(int column, int order)
{
    auto* list = qobject_cast<QTreeWidget*>(widget_);
    if (!list || !inRange(column, list->columnCount()) || (order != 1 && order != 2))
        return false;
    // Moves the arrow and leaves the rows in their order; sorting them is up to the caller. The
    // orders 1 and 2 are the same as those sent with a header click.
    list->header()->setSortIndicator(column, order == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    return true;
}

bool XDItem::insertRow(int row)
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        // A row equal to the count is allowed and appends. The new row is empty until setRowText
        // or showMetalist fills it.
        if (row < 0 || row > popup->count())
            return false;
        popup->insertItem(row, QString());
        return true;
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (row < 0 || row > list->topLevelItemCount())
            return false;
        list->insertTopLevelItem(row, new QTreeWidgetItem);
        return true;
    }
    return false;
}

bool XDItem::removeRow(int row, std::vector<XTMetalistRef>* dropped)
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        if (!inRange(row, popup->count()))
            return false;
        popup->removeItem(row);
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (!inRange(row, list->topLevelItemCount()))
            return false;
        // Taking the item out hands its ownership over, so it has to be deleted here.
        delete list->takeTopLevelItem(row);
    } else {
        return false;
    }
    std::map<std::pair<int, int>, XTMetalistRef> kept;
    for (const auto& [cell, handle] : metalists_) {
        // Keeps the handles in step with the rows. Removing row 1 from cells in rows 1, 2 and 3
        // sends the first to dropped and files the others under rows 1 and 2. Entries under row -1
        // stay, as a removable row is 0 or more. The vector must not be null if the row holds a
        // handle.
        if (cell.first == row)
            dropped->push_back(handle);
        else
            kept[{ cell.first > row ? cell.first - 1 : cell.first, cell.second }] = handle;
    }
    metalists_ = std::move(kept);
    return true;
}

bool XDItem::setRowEnabled(int row, bool enabled)
{
    if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        QStandardItemModel* model = popupModel(popup);
        if (!model || !inRange(row, popup->count()))
            return false;
        model->item(row)->setEnabled(enabled);
        return true;
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (!inRange(row, list->topLevelItemCount()))
            return false;
        list->topLevelItem(row)->setDisabled(!enabled);
        return true;
    }
    return false;
}

bool XDItem::setRows(const QStringList& rows, const QList<bool>& enabled)
{
    auto* popup = qobject_cast<QComboBox*>(widget_);
    if (!popup)
        return false;
    popup->clear();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows[row] == QLatin1String("-")) {
            // A separator takes up a row of the pop-up, so row numbers match those of the given
            // list: in "Open", "-", "Quit", the last is row 2.
            popup->insertSeparator(int(row));
            continue;
        }
        popup->addItem(rows[row]);
        // A list of flags shorter than the rows leaves the remaining rows enabled.
        setRowEnabled(int(row), enabled.value(row, true));
    }
    return true;
}

void XDItem::setDrawing(bool on)
{
    // The switch is not counted: one call with true undoes any number of calls with false.
    widget_->setUpdatesEnabled(on);
    if (on)
        widget_->update();
}

std::optional<std::int32_t> XDItem::value() const
{
    // The checkable test lets push buttons and default picture buttons drop through to no value at
    // all.
    if (auto* box = qobject_cast<QAbstractButton*>(widget_); box && box->isCheckable())
        return box->isChecked() ? 1 : 0;
    if (auto* popup = qobject_cast<QComboBox*>(widget_))
        return popup->currentIndex();
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        // Several rows can be selected, and the topmost one is answered. The others can be found
        // with rowSelected.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->isSelected())
                return row;
        }
        return -1;
    }
    if (auto* slider = qobject_cast<QSlider*>(widget_))
        return slider->value();
    if (auto* bar = qobject_cast<QProgressBar*>(widget_))
        return bar->value();
    if (auto* tabs = qobject_cast<QStackedWidget*>(widget_))
        return tabs->currentIndex();
    return std::nullopt;
}

bool XDItem::setValue(std::int32_t value)
{
    if (auto* box = qobject_cast<QAbstractButton*>(widget_); box && box->isCheckable()) {
        box->setChecked(value != 0);
    } else if (auto* popup = qobject_cast<QComboBox*>(widget_)) {
        if (value < -1 || value >= popup->count())
            return false;
        popup->setCurrentIndex(value);
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        if (value < -1 || value >= list->topLevelItemCount())
            return false;
        // Only the user's changes of the selection are told as item actions.
        const QSignalBlocker quiet(list);
        // Any earlier selection goes first, so the list ends up with the one row, or with none for
        // -1.
        list->clearSelection();
        if (value >= 0)
            list->topLevelItem(value)->setSelected(true);
    } else if (auto* slider = qobject_cast<QSlider*>(widget_)) {
        slider->setValue(value);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget_)) {
        // The bar ignores a value outside its range, so without the clamp 150 in a range of 0 to
        // 100 would leave the old value standing instead of filling the bar.
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    } else if (auto* tabs = qobject_cast<QStackedWidget*>(widget_)) {
        if (value < 0 || std::size_t(value) >= pages_.size())
            return false;
        tabs->setCurrentIndex(value);
        // Told after the page has come to the front, and also when that page was already showing.
        // The handler can therefore be called more than once for a page.
        if (events_.pageSelected)
            events_.pageSelected(value);
    } else {
        return false;
    }
    return true;
}

bool XDItem::setMaximum(std::int32_t maximum)
{
    if (auto* bar = qobject_cast<QProgressBar*>(widget_)) {
        // Bars are made with a minimum of 0, so a maximum of 0 or less gives the range 0 to 0,
        // which Qt shows as a busy bar without a measure.
        bar->setMaximum(std::max(bar->minimum(), maximum));
        return true;
    }
    if (auto* slider = qobject_cast<QSlider*>(widget_)) {
        slider->setMaximum(std::max(slider->minimum(), maximum));
        return true;
    }
    return false;
}

bool XDItem::selectText(int start, int end)
{
    auto* edit = qobject_cast<QLineEdit*>(widget_);
    if (!edit)
        return false;
    const int length = int(edit->text().size());
    // The start is fitted to the text first and the end then to what follows it. In a text of 5
    // characters, 2 to 10 selects 3 characters from position 2, and an end before the start
    // selects none.
    const int from = std::clamp(start, 0, length);
    edit->setSelection(from, std::clamp(end, from, length) - from);
    return true;
}

void XDItem::draw()
{
    widget_->repaint();
}

bool XDItem::drawUserImage(const QImage& image, const QRect& place)
{
    // UserItem has no Q_OBJECT macro, so qobject_cast cannot be used on it.
    auto* user = dynamic_cast<UserItem*>(widget_);
    if (!user)
        return false;
    user->showImage(image, place);
    return true;
}

bool XDItem::drawChasingArrows(int frame)
{
    auto* user = dynamic_cast<UserItem*>(widget_);
    if (!user)
        return false;
    user->showArrows(frame);
    return true;
}

int XDItem::addPage(std::int32_t cbcode)
{
    auto* tabs = qobject_cast<QStackedWidget*>(widget_);
    if (!tabs)
        return -1;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(pages_.size()));
    tabs->addWidget(page);
    // The codes run parallel to the stack's widgets, so both must grow together. A page's index
    // serves for setValue, pageProcedure and pageSurface alike.
    pages_.push_back(cbcode);
    return int(pages_.size()) - 1;
}

std::optional<std::int32_t> XDItem::pageProcedure(int page) const
{
    if (page < 0 || std::size_t(page) >= pages_.size())
        return std::nullopt;
    return pages_[std::size_t(page)];
}

QWidget* XDItem::pageSurface(int page) const
{
    auto* tabs = qobject_cast<QStackedWidget*>(widget_);
    // Qt answers null for an index without a page, so the caller has to check for that as well as
    // for a wrong kind.
    return tabs ? tabs->widget(page) : nullptr;
}

XTMetalistRef XDItem::metalist(int row, int column) const
{
    const auto it = metalists_.find({ row, column });
    return it == metalists_.end() ? nullptr : it->second;
}

XTMetalistRef XDItem::setMetalist(int row, int column, XTMetalistRef handle)
{
    // Creates the entry with a null handle if the cell had none. Storing null keeps the entry, so
    // metalistHandles and removeRow may hand out nulls. The old handle passes to the caller, and
    // nothing is redrawn until showMetalist is called.
    XTMetalistRef& held = metalists_[{ row, column }];
    return std::exchange(held, handle);
}

void XDItem::showMetalist(int row, int column, const MetaList& contents, const QPixmap& image)
{
    const MetaListEntry* text = firstOf(contents, MetaListEntry::What::text);
    const MetaListEntry* drawn = firstOf(contents, MetaListEntry::What::ownerDrawn);
    // A negative row means the item itself, which can be a text or a picture. A label without a
    // text entry is left as it is.
    if (row < 0) {
        if (auto* label = qobject_cast<QLabel*>(widget_); label && text) {
            // A line of several pieces shows its texts in order.
            QString line;
            // Pieces "Size: " and "12" show as "Size: 12". The attributes of the first piece apply
            // to the whole line, as a label has one font and one colour.
            for (const MetaListEntry& entry : contents.entries)
                if (entry.what == MetaListEntry::What::text)
                    line += entry.text;
            label->setText(line);
            label->setFont(fontOf(widget_->font(), text->attribute));
            QPalette palette = label->palette();
            // The ordinary colour is read from the Text role, which is never changed here. A label
            // that was white therefore gets its normal colour back.
            palette.setColor(QPalette::WindowText,
                text->attribute & XD_METALIST_WHITE ? QColor(Qt::white)
                                                    : widget_->palette().color(QPalette::Text));
            label->setPalette(palette);
        } else if (auto* picture = dynamic_cast<PictureShown*>(widget_)) {
            // A null image clears the picture shown before.
            picture->setPicture(image);
        }
        return;
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget_)) {
        const int col = std::max(0, column);
        if (!inRange(row, list->topLevelItemCount()) || col >= list->columnCount())
            return;
        QTreeWidgetItem* cell = list->topLevelItem(row);
        // The cell may have shown something else before, so the roles, text and icon are all
        // written, with empty values where they do not apply. A cell that turns from drawn to
        // plain text would otherwise keep its old owner.
        cell->setData(col, kOwnerDrawnOwnerRole, drawn ? QVariant(drawn->owner) : QVariant());
        cell->setData(col, kOwnerDrawnDataRole, drawn ? QVariant(drawn->data) : QVariant());
        // An owner-drawn entry wins over a text. The text then goes to the accessible role below
        // and the cell's visible text stays empty.
        cell->setText(col, text && !drawn ? text->text : QString());
        cell->setIcon(col, drawn || image.isNull() ? QIcon() : QIcon(image));
        // What a drawn cell shows, for those who read the list rather than look at it.
        cell->setData(
            col, Qt::AccessibleTextRole, text && drawn ? QVariant(text->text) : QVariant());
        if (text)
            cell->setFont(col, fontOf(list->font(), text->attribute));
        return;
    }
    if (!text)
        return;
    // The column plays no part for a pop-up, and a row out of range is passed over silently.
    if (auto* popup = qobject_cast<QComboBox*>(widget_); popup && inRange(row, popup->count())) {
        popup->setItemText(row, text->text);
        popup->setItemData(row, fontOf(popup->font(), text->attribute), Qt::FontRole);
    }
}

std::vector<XTMetalistRef> XDItem::metalistHandles() const
{
    std::vector<XTMetalistRef> handles;
    // Handles come in order of row and then column, so those of the item itself, under -1, are
    // first.
    for (const auto& [cell, handle] : metalists_)
        handles.push_back(handle);
    return handles;
}

} // namespace sim::quarkxpress
