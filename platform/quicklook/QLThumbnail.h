#pragma once

// Quick Look stand-in: a thumbnail of a picture file, at most the asked size and keeping the
// picture's proportions, or a null image when the file cannot be rendered (the callers then
// fall back on an export by the host).
//
// Formats: JPEG, PNG, TIFF, GIF, BMP, WebP; PDF and PDF-compatible Illustrator files (first
// page); EPS (through Ghostscript, else its embedded TIFF preview); Photoshop (the merged
// image); PICT, Photo CD and Scitex CT. The format comes from the file's contents, and from
// its suffix for the formats without a reliable signature.
//
// Thumbnails are kept in the freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails) and
// shared with the other desktop programs; an entry is used while the file's URI and
// modification time match it. A picture smaller than the asked size is not enlarged.
//
// Safe to call from several threads at once. A damaged or hostile file gives a null image
// within bounded time and memory; what an outside renderer fails on, or gives up on at its
// time limit, is not tried again until the file changes (RenderFailures.h). On the main
// thread, ask ThumbnailRequests instead: it renders the slow formats off that thread.

#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

struct QLThumbnailOptions {
    // kQLThumbnailOptionIconModeKey: the picture drawn as a page with a thin border and a
    // soft shadow, all within the asked size.
    bool iconMode = false;
    // kQLThumbnailOptionScaleFactorKey: pixels per point of the asked size; a value that is
    // not positive counts as 1.
    qreal scaleFactor = 1.0;
};

QImage QLThumbnailImageCreate(
    const QString& path, QSize maxSize, const QLThumbnailOptions& options = {});

namespace quicklook {

// QLThumbnailImageCreate that gives up, with a null image, soon after stop is requested.
QImage thumbnailImage(const QString& path, QSize maxSize, const QLThumbnailOptions& options,
    const std::stop_token& stop);

} // namespace quicklook
