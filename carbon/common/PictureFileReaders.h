#pragma once

// The few facts the Carbon-era scans read from picture files themselves: an EPS file's
// bounding box, its image data line and its subset fonts, and a TIFF file's compression,
// photometric interpretation, resolution and unit. Both readers only read; ReadEPSRecord and
// ReadTIFFValues may run on several threads at once, the forms that fill the process-wide
// results (ParseEPS, MyParseTIFF) on the main thread.
//
// Also the two routines that reset or copy the picture attributes of a host box record.

#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>
#include <QStringList>

namespace carbon {

struct EPSRecord {
    std::uint8_t readFailed = 0; // the file could not be read as text
    std::int32_t width = 0; // of the bounding box, in points
    std::int32_t height = 0;
    std::uint8_t boundingBoxRead = 0;
    std::uint8_t photoshopImageData = 0; // an image data line of six fields or more
    std::uint8_t jpeg = 0;
    std::int32_t colorMode = 0; // 1 bitmap or grayscale, 2 Lab, 3 RGB, 4 CMYK, 5 multichannel
    std::int32_t bitDepth = 0;
    float resolution = 0; // pixels per inch: columns over the box's width
    std::int32_t columns = 0; // of the image data line
    std::int32_t fontCount = 0;
    QStringList fontNames; // the fonts embedded as initial subsets
    bool operator==(const EPSRecord&) const = default;
};

// The header comments are looked for in the whole PostScript text.
EPSRecord ReadEPSRecord(const QString& posixPath);

extern EPSRecord G_EPSRECORD;
// G_EPSRECORD becomes the file's record.
void ParseEPS(const QString& posixPath);

// "Not read": every bit set.
inline constexpr std::uint16_t kTIFFNotRead16 = 0xFFFF;
inline constexpr std::uint32_t kTIFFNotRead32 = 0xFFFFFFFF;

struct TIFFValues {
    OSErr result = noErr; // of opening and reading the file
    std::uint16_t photometric = kTIFFNotRead16;
    std::uint32_t resolutionNumerator = kTIFFNotRead32; // of YResolution, or XResolution
    std::uint32_t resolutionDenominator = kTIFFNotRead32;
    std::uint16_t resolutionUnit = kTIFFNotRead16;
    std::uint16_t compression = kTIFFNotRead16;
    bool operator==(const TIFFValues&) const = default;
};

// A file that is not a TIFF answers noErr with every value not read; one that cannot be
// opened its File Manager error. A directory cut short gives the entries before the cut.
TIFFValues ReadTIFFValues(const QString& posixPath, bool xResolution = false);

OSErr MyParseTIFF(const FSRef& file, std::uint16_t* photometric, std::uint32_t* numerator,
    std::uint32_t* denominator, std::uint16_t* unit, std::uint16_t* compression);

// The picture flags keep bits 0, 11, 13, 14 and 15 and get bits 1 to 7; the two values after
// them become 1 and 1.0; the angle, skew and offsets 0 and both scales 1.0; box flag bits 7 and
// 8 are cleared.
void ClearPictureAttributes(xtcarbonboxrec& record);
// Copies picture flag bits 1 to 10 and 12, the two values, the geometry, the five small fields
// and box flag bits 7 and 8.
void TransferPictureAttributes(const xtcarbonboxrec& source, xtcarbonboxrec& destination);

} // namespace carbon
