#pragma once

// Version 3.01's reader of a Photoshop EPS file's header: the image data line in the first
// 2000 bytes of the PostScript section, and for a DCS file whose main file has none, its cyan
// plate (the file the "%%CyanPlate:" comment names, in the picture's folder) and then the
// path with ".1" appended.

#include "carbon/common/PictureFileReaders.h"
#include "carbon/v401/EPSComments.h"

#include <QByteArray>
#include <QString>

namespace carbon::v301 {

inline constexpr qint64 kEPSHeaderBytes = 2000;

// 0 with the image data line's values, -1 without one, the File Manager's error when the file
// cannot be read. The rest of a "%%CyanPlate:" line goes into cyanPlate when given.
OSErr MyParsePhotoshopEPS(std::uint32_t offset, const QString& posixPath,
    v401::PhotoshopImageData& out, QByteArray* cyanPlate = nullptr);

// The cyan plate's path beside the EPS file; empty unless the name is one name in that folder
// (no "/", no NUL, not "." or ".."): the name comes from the file.
QString CyanPlatePath(const QString& epsPath, const QByteArray& name);

// The header of the file, of its cyan plate or of its ".1" file, the first that has one.
EPSRecord ReadPhotoshopEPS(const QString& posixPath);

} // namespace carbon::v301
