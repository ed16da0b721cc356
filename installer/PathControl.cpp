/*
 * Draws a path as its folder names in a framed field like a line edit's. setPath works out the
 * shown text once, and the size hint and painting both use it; painting shortens it to the width
 * at hand.
 */
#include "installer/PathControl.h"

#include <QDir>
#include <QPainter>
#include <QStyleOption>

namespace installer {

namespace {

constexpr int kMargin = 6;
const QString kSeparator = QStringLiteral(" › ");

} // namespace

PathControl::PathControl(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathControl::setPath(const QString& path)
{
    path_ = path;
    // Cleaning drops doubled slashes and dots, and splitting loses the root, which is put back:
    // "/home//a/../Q.app" becomes "/ › home › Q.app".
    QStringList components = QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    components.prepend(QStringLiteral("/"));
    shown_ = components.join(kSeparator);
    setToolTip(path_);
    update();
}

QSize PathControl::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(shown_) + 2 * kMargin, fontMetrics().height() + 8 };
}

QSize PathControl::minimumSizeHint() const
{
    return { 80, fontMetrics().height() + 8 };
}

void PathControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect text = rect().adjusted(kMargin, 0, -kMargin, 0);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(shown_, Qt::ElideMiddle, text.width()));
}

} // namespace installer
