#pragma once

// A picture's embedded Exif, IPTC and XMP metadata as Spotlight attributes, with the pixel
// size and ICC profile its format records, read with Exiv2.

#include <QByteArray>
#include <QSize>
#include <QVariantHash>

namespace spotlight {

class MetadataFile;

struct EmbeddedMetadata {
    QVariantHash attributes; // the metadata attributes of MDItem.h, typed as there
    QSize pixelSize; // empty when the format records none
    QByteArray iccProfile;
    bool formatKnown = false; // Exiv2 reads this kind of file
};

// Readies Exiv2 for reads on several threads at once. Reading does it by itself; a program
// that uses Exiv2 for anything else first calls this before that use.
void PrepareExiv2();

// Empty when the file is no picture Exiv2 knows. What a damaged file gives up before the
// damage is kept; Exiv2's warnings are not printed.
EmbeddedMetadata ReadEmbeddedMetadata(const MetadataFile& file);

} // namespace spotlight
