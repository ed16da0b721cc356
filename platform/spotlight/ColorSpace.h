#pragma once

// The colour model of a picture as Spotlight names it (kMDItemColorSpace): "RGB", "CMYK",
// "Gray" or "Lab".

#include <QByteArray>
#include <QString>

namespace spotlight {

class MetadataFile;

// The embedded ICC profile's colour space; else what the format's header tells: a TIFF's
// photometric interpretation, a JPEG frame's components, a PNG's colour type, a Photoshop
// file's colour mode. Empty when neither tells.
QString PictureColorSpace(const MetadataFile& file, const QByteArray& iccProfile);

} // namespace spotlight
