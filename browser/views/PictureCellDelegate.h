#pragma once

// Draws the list's cells as the list cells describe them: the selected row's background,
// the text in its font, colour and alignment, and the thumbnail in a Thumbnail column. The
// table's own selection highlight is not drawn; the background is the selection mark.

#include "browser/thumbnails/KindIconThumbnails.h"

#include <QStyledItemDelegate>

class PictureListModel;

class PictureCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    PictureCellDelegate(const PictureListModel& model, QObject* parent = nullptr);

    void setDrawOneThumbnail(DrawOneThumbnail draw) { drawOneThumbnail_ = std::move(draw); }
    const DrawOneThumbnail& drawOneThumbnail() const { return drawOneThumbnail_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

private:
    const PictureListModel& model_;
    DrawOneThumbnail drawOneThumbnail_;
};
