#include "platform/osa/ViewWidgets.h"

#include <QFontMetrics>
#include <QPainter>

namespace osa {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QWidget(parent)
{
}

void ElidedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    updateToolTip();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment | Qt::AlignVCenter;
    update();
}

void ElidedLabel::updateToolTip()
{
    const bool fits = fontMetrics().horizontalAdvance(text_) <= width();
    setToolTip(fits ? QString() : text_);
}

void ElidedLabel::resizeEvent(QResizeEvent*)
{
    updateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // One line: line breaks in a label's text read as spaces.
    QString line = text_;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(
        rect(), int(alignment_), fontMetrics().elidedText(line, Qt::ElideMiddle, width()));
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

} // namespace osa
