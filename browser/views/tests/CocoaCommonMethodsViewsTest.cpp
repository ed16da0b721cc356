/*
 * Paints a widget and a cell delegate into transparent images and checks single pixels, so no
 * window has to be shown. Colours are compared through near(), which lets each channel differ by
 * two to absorb rounding.
 */
#include "browser/views/CellHilite.h"
#include "browser/views/TransparentView.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

bool near(const QColor& a, const QColor& b)
{
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue())
        && close(a.alpha(), b.alpha());
}

TEST(TransparentView, DarkRoundedBackground)
{
    TransparentView view;
    view.resize(120, 60);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background that render() draws by default, which
    // would fill the corners tested below.
    view.render(&image, {}, {}, QWidget::DrawChildren);

    // One third of 255 is 85.
    const QColor darkGrey(85, 85, 85);
    for (QPoint inside : { QPoint(60, 30), QPoint(60, 0), QPoint(0, 30), QPoint(5, 5) })
        EXPECT_TRUE(near(image.pixelColor(inside), darkGrey)) << inside.x() << "," << inside.y();
    for (QPoint corner : { QPoint(0, 0), QPoint(1, 1), QPoint(119, 0), QPoint(119, 59) })
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
}

TEST(CellHilite, SelectedCellIsHighlightedAtReducedOpacity)
{
    QStandardItemModel model(1, 1);
    CellHilite cell;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected;
    option.showDecorationSelected = true;
    // The expected colour is a blue at 60 percent opacity, so a cell painted with the palette's
    // red highlight would fail.
    option.palette.setColor(QPalette::Highlight, Qt::red);
    QImage image(80, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, before the image is read.
        QPainter painter(&image);
        cell.paint(&painter, option, model.index(0, 0));
    }
    QColor expected = QColor::fromHsvF(0.6f, 1, 1);
    expected.setAlphaF(0.6f);
    EXPECT_TRUE(near(image.pixelColor(40, 10), expected))
        << image.pixelColor(40, 10).name(QColor::HexArgb).toStdString();
}

} // namespace
