/*
 * Turns the host's current layout into pixels and clicks back into boxes, reckoning in points and
 * applying kScale at the edges. shown() takes a fresh snapshot for each size, paint or click;
 * spreadRect() places spreads from it and placeOf() puts boxes on them, so painting, hit testing
 * and boxRect() agree on where a box lies. The snapshot holds a bare pointer to the layout and is
 * kept only within one call. Rendered pictures are what the view carries from one paint to the
 * next.
 */
#include "sim/quarkxpress/host/LayoutView.h"

#include "sim/common/FileStamp.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"
#include "sim/quarkxpress/model/BoxImage.h"
#include "sim/quarkxpress/model/Selection.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace sim::quarkxpress {

namespace {

constexpr double kScale = 0.5; // pixels per point
constexpr double kPasteboard = 72; // points around and between the spreads
constexpr qsizetype kCachedPictures = 200;

} // namespace

LayoutView::LayoutView(QuarkXPressHost& host)
    : host_(host)
{
    setMouseTracking(false);
}

LayoutView::Shown LayoutView::shown() const
{
    Shown s;
    HostDocuments& documents = host_.documents();
    s.layout = documents.currentLayout();
    if (const ViewState* view = documents.view(documents.currentDoc())) {
        s.masters = view->showMasterPages;
        s.master = view->masterIndex + 1; // master spread index + 2, 0-based
    }
    return s;
}

// The left edge lies two pasteboard widths in, at 144 points. Page spreads stack downwards: with
// pages 792 points high, spread 1 starts at 72 + 1 × (792 + 72) = 936. A master spread is shown
// alone, so it starts at 72 whatever its index.
QRectF LayoutView::spreadRect(const Shown& s, int spread) const
{
    const QSizeF page = s.layout->pageSize;
    const int pages = s.masters ? s.layout->masterSpreads.value(spread).pageCount
                                : int(s.layout->spreads().value(spread).pages.size());
    const double y = s.masters ? kPasteboard : kPasteboard + spread * (page.height() + kPasteboard);
    return { 2 * kPasteboard, y, pages * page.width(), page.height() };
}

// Box bounds are relative to their page, or to the spread for a master box. The result is empty
// for a box of the kind not shown or of another master spread, and callers take that as "not
// drawn".
QRectF LayoutView::placeOf(const Shown& s, const Box& box) const
{
    const bool onMaster = box.placement.kind == PlacementKind::masterSpread;
    if (onMaster != s.masters || (onMaster && box.placement.index != s.master))
        return {};
    QPointF origin;
    if (onMaster) {
        origin = spreadRect(s, box.placement.index).topLeft();
    } else {
        const int spread = s.layout->spreadOfPage(box.placement.index);
        // The second page of a spread has inSpread 1, which moves its boxes right by one page
        // width.
        const int inSpread = box.placement.index - s.layout->firstPageOfSpread(spread);
        origin
            = spreadRect(s, spread).topLeft() + QPointF(inSpread * s.layout->pageSize.width(), 0);
    }
    return box.bounds.translated(origin);
}

QSize LayoutView::sizeHint() const
{
    const Shown s = shown();
    if (!s.layout)
        return { 400, 300 };
    const int spreads = s.masters ? 1 : int(s.layout->spreads().size());
    int widest = 1;
    for (int i = 0; i < spreads; ++i)
        widest = std::max(widest, int(spreadRect(s, s.masters ? s.master : i).right()));
    const QRectF last = spreadRect(s, s.masters ? s.master : spreads - 1);
    // One page of 612 × 792 points ends at 756 across and 864 down; with the margins that is 900 ×
    // 936 points, or 450 × 468 pixels.
    return QSize(
        int((widest + 2 * kPasteboard) * kScale), int((last.bottom() + kPasteboard) * kScale));
}

void LayoutView::layoutChanged()
{
    resize(sizeHint());
    update();
}

QRect LayoutView::boxRect(BoxId id) const
{
    const Shown s = shown();
    const Box* box = s.layout ? s.layout->findBox(id) : nullptr;
    if (!box)
        return {};
    const QRectF place = placeOf(s, *box);
    // toAlignedRect() rounds outwards, so the pixel rectangle covers the whole box.
    return QRectF(place.topLeft() * kScale, place.size() * kScale).toAlignedRect();
}

QImage LayoutView::cachedPicture(const Picture& picture, QSize pixels)
{
    const auto stamp = fileStamp(picture.path);
    // The modification time is part of the key, so a file changed on disk is rendered again under
    // a new key. A file without a stamp counts as time 0.
    const QString key = QStringLiteral("%1|%2|%3x%4")
                            .arg(picture.path)
                            .arg(stamp ? stamp->modified.toMSecsSinceEpoch() : 0)
                            .arg(pixels.width())
                            .arg(pixels.height());
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        // Entries for old times and sizes are never looked up again, so the cache is emptied as a
        // whole once it holds 200 pictures.
        if (pictures_.size() >= kCachedPictures)
            pictures_.clear();
        it = pictures_.insert(key, pictureImage(picture, pixels));
    }
    return *it;
}

void LayoutView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xc8, 0xc8, 0xc8));
    const Shown s = shown();
    if (!s.layout) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No project is open."));
        return;
    }
    painter.scale(kScale, kScale);
    const int spreads = s.masters ? 1 : int(s.layout->spreads().size());
    for (int i = 0; i < spreads; ++i) {
        const int spread = s.masters ? s.master : i;
        const QRectF area = spreadRect(s, spread);
        painter.fillRect(area, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(area);
    }
    // Only the boxes in the part to be painted have their pictures drawn (and their files
    // looked at): a layout of many pages shows a few of them at a time.
    const QRectF exposed = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
    // The exposed part is in pixels, widened by one for outlines at its edge, while placeOf()
    // answers in points.
    const QRectF painted(exposed.topLeft() / kScale, exposed.size() / kScale);
    for (const Box& box : s.layout->boxes()) {
        const QRectF place = placeOf(s, box);
        if (place.isEmpty() || !place.intersects(painted)
            || !s.layout->layers.value(box.layer).visible || box.kind == BoxKind::group)
            continue;
        QImage picture;
        if (box.picture) {
            // Scales are percentages and may be negative, hence abs(): 400 points at 50 % give 400
            // × 50 / 100 × 0.5 = 100 pixels. At least one pixel is kept so the image is never
            // empty in size.
            const QSize pixels(
                std::max(1, int(box.picture->size.width() * std::abs(box.scaleX) / 100 * kScale)),
                std::max(1, int(box.picture->size.height() * std::abs(box.scaleY) / 100 * kScale)));
            picture = cachedPicture(*box.picture, pixels);
        }
        paintBox(painter, place, box, picture);
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.drawRect(place);
    }
    // Selection outlines come after the boxes so that none covers them. The pen is 4 points wide,
    // 2 pixels on screen. A selected group is outlined here although the loop above skips groups.
    painter.setPen(QPen(QColor(0x1d, 0x4e, 0x89), 4));
    for (const BoxId id : s.layout->selection) {
        if (const Box* box = s.layout->findBox(id))
            painter.drawRect(placeOf(s, *box));
    }
}

void LayoutView::mousePressEvent(QMouseEvent* event)
{
    const Shown s = shown();
    Layout* layout = host_.documents().currentLayout();
    if (!layout)
        return;
    const QPointF point = event->position() / kScale;
    BoxId hit = 0;
    for (const Box& box : layout->boxes()) { // the frontmost box wins
        if (box.kind != BoxKind::group && layout->layers.value(box.layer).visible
            && placeOf(s, box).contains(point))
            hit = layout->outermostBox(box.id);
    }
    makeBoxCurrent(*layout, hit);
    host_.noteDocumentsChanged();
}

} // namespace sim::quarkxpress
