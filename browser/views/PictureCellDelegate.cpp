/*
 * Paints a list cell from the CellContent that the model makes for its row and column, not from
 * the model's data roles. The background goes first, then either the thumbnail, through a callback
 * that can be replaced, or the elided text. The model is held by reference, so it must outlive the
 * delegate.
 */
#include "browser/views/PictureCellDelegate.h"

#include "browser/core/PictureLists.h"
#include "browser/views/PictureListModel.h"

#include <QPainter>

namespace {

constexpr int kTextMargin = 3;

} // namespace

PictureCellDelegate::PictureCellDelegate(const PictureListModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
{
}

void PictureCellDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellContent cell = model_.cell(index.row(), index.column());
    if (cell.background)
        painter->fillRect(option.rect, *cell.background);
    if (cell.kind == CellKind::Thumbnail) {
        if (drawOneThumbnail_)
            drawOneThumbnail_(*painter, QRectF(option.rect).adjusted(1, 1, -1, -1),
                DisplayPictureListRecords()[std::size_t(index.row())]);
        return;
    }
    if (cell.kind != CellKind::Text || cell.text.isEmpty())
        return;
    // The view uses the same painter for other cells, so the font and pen set here are put back
    // afterwards.
    painter->save();
    QFont font = option.font;
    font.setPointSize(cell.fontPointSize);
    font.setBold(cell.bold);
    painter->setFont(font);
    painter->setPen(cell.textColor);
    const QRect area = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    // Left-aligned text loses its middle, so the start and the end of a long value stay readable.
    const Qt::TextElideMode elide
        = cell.alignment == CellAlignment::Left ? Qt::ElideMiddle : Qt::ElideRight;
    painter->drawText(area, int(QtAlignmentForCell(cell.alignment)),
        painter->fontMetrics().elidedText(cell.text, elide, area.width()));
    painter->restore();
}
