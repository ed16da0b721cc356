#pragma once

// Small picture files of every format the renderer reads, made in memory. Each picture is
// split in two: red on the left, blue on the right (top and bottom for none), so a thumbnail
// shows whether it kept the picture's orientation.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

namespace quicklooktest {

QImage redBlueImage(QSize size);

// Through Qt's writer: "jpeg", "png", "tiff", "bmp", "webp".
QByteArray encodedImage(const QImage& image, const char* format);

// A PDF with one page of the size in points.
QByteArray pdfPage(QSizeF points);

// A plain EPS whose bounding box has the size in points and does not start at the origin.
QByteArray epsFile(QSizeF points);

// A DOS binary EPS whose PostScript part holds the given text and whose TIFF preview is a
// red-and-blue picture of the size.
QByteArray binaryEPSWithPreview(const QByteArray& postScript, QSize previewSize);

// A Photoshop file's merged image: channel planes of size.height() rows each, rows of
// rowBytes(size, depth) bytes.
struct PSDPicture {
    quint16 colorMode = 3; // 0 bitmap, 1 grey, 2 indexed, 3 RGB, 4 CMYK
    int depth = 8;
    QSize size;
    std::vector<QByteArray> planes;
    QByteArray colorModeData; // the palette of an indexed picture
    bool packBits = false;
};
QByteArray psdFile(const PSDPicture& picture);
// The red-and-blue picture in the colour mode and depth.
PSDPicture redBluePSD(quint16 colorMode, int depth, QSize size, bool packBits);

// A Photo CD image pac (768 × 512 at its base resolution).
QByteArray photoCDFile();

// A Scitex CT picture in CMYK.
QByteArray scitexCTFile(QSize size);

// A 64 × 32 GIF written by an image tool (Qt writes none).
QByteArray gifFile();

// A PICT 2 picture of 16 × 4 pixels written by an image tool.
QByteArray pictFile();

} // namespace quicklooktest
