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
// within bounded time and memory.

#include <QImage>
#include <QSize>
#include <QString>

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
