#pragma once

// Bounds that keep a damaged or hostile picture from taking unbounded memory or time: the
// dimensions it may declare, and how much of a file is read into memory.

#include <QSize>
#include <QtGlobal>

namespace quicklook {

inline constexpr int kMaxPictureSide = 30000;
inline constexpr qint64 kMaxPicturePixels = 256LL * 1000 * 1000;

// Pictures decoded at full size (no reduced decoding) hold four bytes a pixel.
inline constexpr qint64 kMaxFullDecodePixels = 64LL * 1000 * 1000;

// Files, or sections of them, read whole into memory.
inline constexpr qint64 kMaxBytesReadWhole = 256LL * 1024 * 1024;

// Sides within 1 … kMaxPictureSide and at most kMaxPicturePixels in all.
inline bool plausiblePictureSize(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide
        && size.height() <= kMaxPictureSide
        && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

} // namespace quicklook
