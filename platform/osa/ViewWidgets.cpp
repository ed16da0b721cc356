#include "platform/osa/ViewWidgets.h"

#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace osa {
namespace {

struct LineKey {
    QString text;
    QFont font;
    int width = 0;
    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width);
}

constexpr int kNeverShortened = std::numeric_limits<int>::max();

// One line: line breaks in a label's text read as spaces. Laid out whole first: only a text
// too wide for the label is laid out again shortened. Lines are kept by text, font and width
// for every label and pop-up: an information panel shows the same few values (a status, a
// format, "Print") picture after picture, in fields of a few widths, and laying a text out
// costs far more than finding it.
QStaticText laidOutLine(const QString& text, const QFont& font, int width)
{
    static QHash<LineKey, QStaticText> lines;
    constexpr qsizetype kKeptLines = 512;
    LineKey key { text, font, width };
    if (const auto kept = lines.constFind(key); kept != lines.cend())
        return *kept;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStaticText line;
    line.setTextFormat(Qt::PlainText);
    line.setText(shown);
    line.prepare(QTransform(), font);
    if (line.size().width() > width) {
        line.setText(QFontMetrics(font).elidedText(shown, Qt::ElideMiddle, width));
        line.prepare(QTransform(), font);
    }
    if (lines.size() >= kKeptLines)
        lines.clear();
    lines.insert(std::move(key), line);
    return line;
}

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent)
    : QWidget(parent)
{
}

void ElidedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    lineStale_ = true;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment | Qt::AlignVCenter;
    update();
}

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text_) > width();
}

// Whether the text needs its tool tip is asked only when the pointer rests on the label:
// measuring it at every change of the text would shape every text twice.
bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
        lineStale_ = true;
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    if (isElided())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text_, this);
    else
        QToolTip::hideText();
    return true;
}

void ElidedLabel::prepareLine()
{
    line_ = laidOutLine(text_, font(), width());
    lineStale_ = false;
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    if (lineStale_)
        prepareLine();
    const QSizeF size = line_.size();
    qreal left = 0;
    if (alignment_ & Qt::AlignRight)
        left = width() - size.width();
    else if (alignment_ & Qt::AlignHCenter)
        left = (width() - size.width()) / 2;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawStaticText(QPointF(left, (height() - size.height()) / 2), line_);
}

ImageFrame::ImageFrame(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void ImageFrame::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void ImageFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (image_.isNull())
        return;
    const QRect inside = contentsRect().adjusted(2, 2, -2, -2);
    QSize size = image_.size();
    size.scale(inside.size().boundedTo(image_.size()), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(inside.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

FramedBox::FramedBox(QWidget* parent)
    : QGroupBox(parent)
{
}

void FramedBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // On the window itself, the window's plain background is drawn into the copy too: an
    // opaque copy is moved, not blended, pixel by pixel.
    const QWidget* beneath = parentWidget();
    const QBrush background = beneath && beneath->isWindow()
        ? beneath->palette().brush(beneath->backgroundRole())
        : QBrush();
    const Looks looks { size(), devicePixelRatioF(), option.state, option.text,
        palette().cacheKey(), font(), style(),
        background.style() == Qt::SolidPattern ? background.color() : QColor(Qt::transparent) };
    if (looks != framed_) {
        frame_ = QPixmap(size() * looks.pixelRatio);
        frame_.setDevicePixelRatio(looks.pixelRatio);
        frame_.fill(looks.beneath);
        QStyleOptionGroupBox frameOnly = option;
        frameOnly.subControls = QStyle::SC_GroupBoxFrame;
        QPainter painter(&frame_);
        style()->drawComplexControl(QStyle::CC_GroupBox, &frameOnly, &painter, this);
        titled_
            = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this)
            | style()->subControlRect(
                QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
        framed_ = looks;
        // An opaque copy covers the box whole: the window need not draw itself beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent, looks.beneath.alpha() == 255);
    }
    QPainter painter(this);
    // Rectangle by rectangle, each its own clip: a copy clipped to the whole of what changed
    // (many small children) takes the slow path, that of any complex clip.
    for (const QRect& changed : event->region()) {
        painter.setClipRect(changed);
        painter.drawPixmap(changed.topLeft(), frame_,
            QRect(changed.topLeft() * looks.pixelRatio, changed.size() * looks.pixelRatio));
    }
    painter.setClipping(false);
    if (!event->region().intersects(titled_))
        return;
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

PopUpBox::PopUpBox(QWidget* parent)
    : QComboBox(parent)
{
}

// The style's own drawing, but for the chosen item's text, drawn as the style draws it (left,
// centred in height, cut at the edit field's margin) from a kept line. Anything else it may
// draw (an icon, an edit field, text of several lines or tabs) is the style's own.
void PopUpBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool plainText
        = std::ranges::none_of(option.currentText, [](QChar c) { return c.unicode() < 0x20; });
    if (option.editable || !option.currentIcon.isNull() || option.direction != Qt::LeftToRight
        || !plainText || (option.textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (option.currentText.isEmpty())
        return;
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect text = field.adjusted(1, 0, -1, 0);
    const QStaticText line = laidOutLine(option.currentText, font(), kNeverShortened);
    const QSizeF size = line.size();
    painter.setClipRect(
        size.width() > text.width() || size.height() > text.height() ? text : field);
    painter.drawStaticText(
        QPointF(text.left(), text.top() + (text.height() - size.height()) / 2), line);
}

PushButton::PushButton(QWidget* parent)
    : QPushButton(parent)
{
}

// The style's own bevel, then the title centred in what the menu's arrow leaves, as the
// style draws it, from a kept line. A button drawn otherwise (a title too wide, an icon, a
// mnemonic, focus, pressed, flat) is the style's own.
void PushButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect text = option.rect;
    if (option.features & QStyleOptionButton::HasMenu)
        text.setRight(
            text.right() - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this));
    const bool plainText = std::ranges::none_of(
        option.text, [](QChar c) { return c.unicode() < 0x20 || c == u'&'; });
    const QStaticText line
        = plainText ? laidOutLine(option.text, font(), kNeverShortened) : QStaticText();
    const QSizeF size = line.size();
    if (!plainText || size.width() > text.width() || size.height() > text.height()
        || !option.icon.isNull() || option.direction != Qt::LeftToRight
        || (option.features & QStyleOptionButton::Flat)
        || (option.state & (QStyle::State_On | QStyle::State_Sunken | QStyle::State_HasFocus))) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.setPen(option.palette.color(QPalette::ButtonText));
    painter.drawStaticText(QPointF(text.left() + (text.width() - size.width()) / 2,
                               text.top() + (text.height() - size.height()) / 2),
        line);
}

} // namespace osa
