#pragma once

// Picture files of tens of megabytes, for tests that a window never waits on a file: each is
// a real picture that its format's readers render (a gradient filling its page), made in a
// moment. Make them before a StallWatchdog starts.

#include <QByteArray>
#include <QImage>

namespace testsupport {

inline constexpr qint64 kLargePictureBytes = 24 * 1024 * 1024;

// A plain EPS whose image data is written in hexadecimal.
QByteArray largeEPS(qint64 bytes = kLargePictureBytes);
// A PDF of one page showing an uncompressed image.
QByteArray largePDF(qint64 bytes = kLargePictureBytes);
// An uncompressed RGB TIFF.
QByteArray largeTIFF(qint64 bytes = kLargePictureBytes);

// A preview of one of these pictures, not a kind icon: the gradient is red towards its top
// right corner (where a page frame may be drawn around it).
bool showsGradient(const QImage& preview);

} // namespace testsupport
