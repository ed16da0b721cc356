// The drawing context of an owner-drawn cell (xtxdcore 12 to 19): served only while the
// cell's drawing procedure runs, on the host's painter.
#include "platform/filemanager/FSCatalog.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/xd/FileIcons.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace sim::quarkxpress {

namespace {

// The kit's right and bottom edges lie just outside the area, while QRect takes a width and
// height: left 10 and right 30 give a width of 20.
QRect qRectOf(const xtrect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Serves an operation on the context of the cell being drawn: kParamErr for any other.
template <class Body, class... Outputs>
XTError serveGraphics(HostCall call, XTGraphicsRef context, Body body, Outputs*... outputs)
{
    return call.serve(
        [&](QuarkXPressHost& host) {
            // The context must be the one the dialogs are drawing with at this moment. A context
            // kept from an earlier drawing is refused without being dereferenced, and so is null.
            XDDialogs* dialogs = host.dialogs();
            if (!dialogs || !context || dialogs->graphics() != context)
                return kParamErr;
            return body(host, *dialogs, *context);
        },
        outputs...);
}

// A rectangle to draw into: kParamErr for an empty one.
template <class Body>
XTError serveRect(HostCall call, XTGraphicsRef context, const xtrect* rect, Body body)
{
    // Adds the rectangle's test to serveGraphics, so the body receives a checked context and a
    // QRect at least one pixel wide and high.
    return serveGraphics(std::move(call), context,
        [&](QuarkXPressHost& host, XDDialogs& dialogs, XTGraphicsOpaque& graphics) {
            // Null is refused as well as empty; equal edges, such as left 10 and right 10, count
            // as empty.
            if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
                return kParamErr;
            return body(host, dialogs, graphics, qRectOf(*rect));
        });
}

XTError gfxClipBounds(XTGraphicsRef context, xtrect* clip)
{
    return serveGraphics(
        HostCall(HostOp::gfxClipBounds), context,
        [&](QuarkXPressHost&, XDDialogs&, XTGraphicsOpaque& graphics) {
            // toAlignedRect rounds outwards, so a clip from 0.5 to 10.2 becomes 0 to 11. The far
            // edges are computed from the size because QRect's bottom() is one less: top 5 and
            // height 20 must give 25, not 24.
            const QRect bounds = graphics.painter->clipBoundingRect().toAlignedRect();
            *clip = { std::int16_t(bounds.top()), std::int16_t(bounds.left()),
                std::int16_t(bounds.top() + bounds.height()),
                std::int16_t(bounds.left() + bounds.width()) };
            return XT_NOERR;
        },
        clip);
}

// A size in points is one in pixels, as on the screens the kit was made for.
XTError gfxSetFont(
    XTGraphicsRef context, QXStringRef family, std::int16_t points, std::int16_t style)
{
    return serveGraphics(HostCall(HostOp::gfxSetFont, family, points, style), context,
        [&](QuarkXPressHost& host, XDDialogs&, XTGraphicsOpaque& graphics) {
            // An unknown string reference is refused, and so is a size of 0 or less, which
            // setPixelSize does not accept.
            const QString* name = host.handles().strings.find(family);
            if (!name || points <= 0)
                return kParamErr;
            // Built anew on each call, so bold or italic from an earlier call does not carry over.
            // It is kept in the context and reaches the painter when text is drawn.
            QFont font(*name);
            font.setPixelSize(points);
            font.setBold(style & XD_GFX_BOLD);
            font.setItalic(style & XD_GFX_ITALIC);
            graphics.font = font;
            return XT_NOERR;
        });
}

XTError gfxSetColor(
    XTGraphicsRef context, std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    return serveGraphics(HostCall(HostOp::gfxSetColor, red, green, blue), context,
        [&](QuarkXPressHost&, XDDialogs&, XTGraphicsOpaque& graphics) {
            // The components are 16 bits wide on both sides and need no scaling: 65535, 0, 0 is
            // full red, and opaque. Text and filled rectangles share this colour.
            graphics.color = QColor::fromRgba64(red, green, blue);
            return XT_NOERR;
        });
}

XTError gfxDrawText(XTGraphicsRef context, QXStringRef text, std::int16_t h, std::int16_t v)
{
    return serveGraphics(HostCall(HostOp::gfxDrawText, text, h, v), context,
        [&](QuarkXPressHost& host, XDDialogs&, XTGraphicsOpaque& graphics) {
            const QString* drawn = host.handles().strings.find(text);
            if (!drawn)
                return kParamErr;
            // Font and pen are set for every text because the painter is shared with other
            // operations; gfxFocusRing, for one, leaves its own pen on it.
            graphics.painter->setFont(graphics.font);
            graphics.painter->setPen(graphics.color);
            // The point is the left end of the text's baseline, not its top corner.
            graphics.painter->drawText(QPoint(h, v), *drawn);
            return XT_NOERR;
        });
}

XTError gfxFillRoundRect(XTGraphicsRef context, const xtrect* rect, std::int16_t corner)
{
    return serveRect(HostCall(HostOp::gfxFillRoundRect, corner), context, rect,
        [&](QuarkXPressHost&, XDDialogs&, XTGraphicsOpaque& graphics, const QRect& area) {
            // The corner value spans the whole curve, so half of it is the radius: 12 gives radii
            // of 6.
            QPainterPath path;
            path.addRoundedRect(area, corner / 2.0, corner / 2.0);
            graphics.painter->setRenderHint(QPainter::Antialiasing);
            // Fills the shape without an outline, whatever pen the painter has.
            graphics.painter->fillPath(path, graphics.color);
            return XT_NOERR;
        });
}

XTError gfxDrawImage(XTGraphicsRef context, XTImageRef image, const xtrect* rect)
{
    return serveRect(HostCall(HostOp::gfxDrawImage), context, rect,
        [&](QuarkXPressHost& host, XDDialogs&, XTGraphicsOpaque& graphics, const QRect& area) {
            // The image must still be registered with the host's handles; an unknown reference is
            // refused before anything is drawn.
            const QImage* drawn = host.handles().images.find(image);
            if (!drawn)
                return kParamErr;
            graphics.painter->setRenderHint(QPainter::SmoothPixmapTransform);
            // The image is stretched to fill the rectangle, without keeping its proportions.
            graphics.painter->drawImage(area, *drawn);
            return XT_NOERR;
        });
}

// An icon of the drawing XTension's resources, or a picture of that id.
XTError gfxPlotIcon(XTGraphicsRef context, std::int16_t icon, const xtrect* rect)
{
    return serveRect(HostCall(HostOp::gfxPlotIcon, icon), context, rect,
        [&](QuarkXPressHost&, XDDialogs& dialogs, XTGraphicsOpaque& graphics, const QRect& area) {
            // The ID is looked up in the dialog whose cell is being drawn, so the same number can
            // mean different icons in different dialogs. The first lookup asks for an icon, the
            // second for a picture.
            const XDDialog* dialog = dialogs.drawing();
            QPixmap plotted = dialog ? dialogs.picture(*dialog, icon, true) : QPixmap();
            if (plotted.isNull() && dialog)
                plotted = dialogs.picture(*dialog, icon, false);
            // Covers both a missing dialog and an ID that neither lookup finds.
            if (plotted.isNull())
                return kResourceNotFoundErr;
            graphics.painter->drawPixmap(area, plotted);
            return XT_NOERR;
        });
}

// The theme's focus ring: the highlight, three pixels wide, around the rectangle.
XTError gfxFocusRing(XTGraphicsRef context, const xtrect* rect)
{
    return serveRect(HostCall(HostOp::gfxFocusRing), context, rect,
        [&](QuarkXPressHost&, XDDialogs&, XTGraphicsOpaque& graphics, const QRect& area) {
            // Read from the application's palette at each drawing, so a change of theme shows at
            // the next repaint.
            QColor ring = QPalette().color(QPalette::Highlight);
            ring.setAlpha(200);
            graphics.painter->setRenderHint(QPainter::Antialiasing);
            graphics.painter->setPen(QPen(ring, 3));
            // Without this, a brush left on the painter would fill the ring and cover the cell's
            // content.
            graphics.painter->setBrush(Qt::NoBrush);
            // Moved out by half the pen's width so that the ring stays outside the rectangle: for
            // a left edge at 10 the line runs at 8.5 and covers 7 to 10.
            graphics.painter->drawRoundedRect(QRectF(area).adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
            return XT_NOERR;
        });
}

// A file's icon, once found off the main thread; until then nothing is drawn and the cell's
// widget repaints when it is in.
XTError gfxPlotFileIcon(XTGraphicsRef context, const FSRef* file, const xtrect* rect)
{
    // Has three outcomes besides drawing: a bad reference is a parameter error, an icon still
    // being looked up is a success that draws nothing, and a path with no file is
    // kFileNotFoundErr.
    return serveRect(HostCall(HostOp::gfxPlotFileIcon), context, rect,
        [&](QuarkXPressHost&, XDDialogs&, XTGraphicsOpaque& graphics, const QRect& area) {
            if (!file || file->path.empty())
                return kParamErr;
            const QString path = QFile::decodeName(QByteArray::fromStdString(file->path));
            // The widget being painted is the one to repaint later. If the painter's device is no
            // widget the cast gives null, which FileIcons skips when the icon arrives.
            const std::optional<QIcon> icon
                = FileIcons::find(path, dynamic_cast<QWidget*>(graphics.painter->device()));
            if (!icon)
                return XT_NOERR;
            // A null icon differs from no answer: the lookup has finished and found nothing at the
            // path.
            if (icon->isNull())
                return kFileNotFoundErr;
            graphics.painter->drawPixmap(area, icon->pixmap(area.size()));
            return XT_NOERR;
        });
}

} // namespace

// Enters the operations in the host's tables. They can be called at any time, but serveGraphics
// refuses them outside a cell's drawing.
void addCellGraphicsOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, gfxClipBounds);
    SIM_QXP_SLOT(tables, gfxSetFont);
    SIM_QXP_SLOT(tables, gfxSetColor);
    SIM_QXP_SLOT(tables, gfxDrawText);
    SIM_QXP_SLOT(tables, gfxFillRoundRect);
    SIM_QXP_SLOT(tables, gfxDrawImage);
    SIM_QXP_SLOT(tables, gfxPlotIcon);
    SIM_QXP_SLOT(tables, gfxFocusRing);
    SIM_QXP_SLOT(tables, gfxPlotFileIcon);
}

} // namespace sim::quarkxpress
