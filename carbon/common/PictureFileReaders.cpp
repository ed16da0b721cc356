/*
 * Fills plain records from EPS and TIFF files, and edits the picture attributes of box records
 * through bit masks. An EPS file goes through ReadEPSComments into a fresh EPSRecord, which
 * ParseEPS stores in the global. A TIFF file is opened here first, so that a failure can be told
 * as a Mac result, and MyParseTIFF hands the values out one by one. What a file does not give
 * keeps the record's default.
 */
#include "carbon/common/PictureFileReaders.h"

#include "browser/files/EPSParsing.h"
#include "platform/carbon/ErrnoResults.h"
#include "platform/imageio/TIFFHeader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace carbon {

namespace {

constexpr std::uint16_t kKeptPictureFlags = 0x0001 | 0x0800 | 0x2000 | 0x4000 | 0x8000;
constexpr std::uint16_t kClearedPictureFlags = 0x00FE; // bits 1 to 7 set
constexpr std::uint16_t kTransferredPictureFlags = 0x07FE | 0x1000; // bits 1 to 10 and 12
constexpr std::uint16_t kBoxFlagBits = 0x0180; // bits 7 and 8

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t clamped(qint64 value)
{
    return std::int32_t(std::clamp<qint64>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

EPSRecord G_EPSRECORD;

// Starts from a default record, so a failed read returns only readFailed set and every other field
// 0 or empty.
EPSRecord ReadEPSRecord(const QString& posixPath)
{
    EPSRecord record;
    const std::optional<EPSComments> comments = ReadEPSComments(posixPath, kEPSWholeText);
    if (!comments) {
        record.readFailed = 1;
        return record;
    }
    if (const std::optional<EPSSize>& box = comments->boundingBox) {
        record.width = clamped(box->width);
        record.height = clamped(box->height);
        record.boundingBoxRead = 1;
    }
    if (const std::optional<EPSImageData>& data = comments->imageData) {
        record.photoshopImageData = 1;
        record.jpeg = data->jpeg;
        record.bitDepth = clamped(data->depth);
        record.colorMode = clamped(data->mode);
        // Needs the bounding box read above, and a width of 0 would divide by zero. With 1200
        // columns over a box 288 points wide, 1200 / 288 * 72 gives 300.
        if (record.boundingBoxRead && record.width != 0)
            record.resolution = data->columns / float(record.width) * 72.0f;
        // A file with an image data line returns here, so its subset fonts are not reported and
        // fontCount stays 0.
        return record;
    }
    if (comments->subsetFonts) {
        record.fontNames = *comments->subsetFonts;
        record.fontCount = std::int32_t(record.fontNames.size());
    }
    return record;
}

void ParseEPS(const QString& posixPath)
{
    // The whole record is replaced, also after a failed read, so nothing of the previous file
    // remains.
    G_EPSRECORD = ReadEPSRecord(posixPath);
}

TIFFValues ReadTIFFValues(const QString& posixPath, bool xResolution)
{
    TIFFValues values;
    const int descriptor = ::open(QFile::encodeName(posixPath).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        // errno is read at once, before another call can change it.
        values.result = MacResultFromErrno(errno);
        return values;
    }
    QFile file;
    struct stat status { };
    // Opening a folder read-only succeeds, so the type is tested on the open descriptor, which is
    // also the one read from. Once QFile has taken the descriptor, it closes it.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        values.result = ioErr;
        return values;
    }
    const std::optional<imageio::TIFFHeader> header = imageio::ReadTIFFHeader(file);
    if (!header)
        return values;
    // An entry missing from the directory becomes the not-read value, while result stays noErr.
    values.photometric = header->photometricInterpretation.value_or(kTIFFNotRead16);
    values.compression = header->compression.value_or(kTIFFNotRead16);
    values.resolutionUnit = header->resolutionUnit.value_or(kTIFFNotRead16);
    if (const std::optional<imageio::TIFFRational>& resolution
        = xResolution ? header->xResolution : header->yResolution) {
        values.resolutionNumerator = resolution->numerator;
        values.resolutionDenominator = resolution->denominator;
    }
    return values;
}

// Reports YResolution, the default of ReadTIFFValues. All five outputs are written even when the
// result is an error, and then hold the not-read values, so the pointers must not be null.
OSErr MyParseTIFF(const FSRef& file, std::uint16_t* photometric, std::uint32_t* numerator,
    std::uint32_t* denominator, std::uint16_t* unit, std::uint16_t* compression)
{
    const TIFFValues values
        = ReadTIFFValues(QFile::decodeName(QByteArray::fromStdString(file.path)));
    *photometric = values.photometric;
    *numerator = values.resolutionNumerator;
    *denominator = values.resolutionDenominator;
    *unit = values.resolutionUnit;
    *compression = values.compression;
    return values.result;
}

void ClearPictureAttributes(xtcarbonboxrec& record)
{
    // For example 0x1801 keeps 0x0801 and becomes 0x08FF.
    record.picflags = std::uint16_t((record.picflags & kKeptPictureFlags) | kClearedPictureFlags);
    record.picmode = 1;
    record.picshade = 0x00010000;
    // The whole geometry is zeroed first; the two scales must be set after it, or they would end
    // as 0.
    std::fill(std::begin(record.geometry), std::end(record.geometry), 0);
    record.geometry[XT_GEOMETRY_SCALEH] = 0x00010000;
    record.geometry[XT_GEOMETRY_SCALEV] = 0x00010000;
    record.boxflags = std::uint16_t(record.boxflags & ~kBoxFlagBits);
}

void TransferPictureAttributes(const xtcarbonboxrec& source, xtcarbonboxrec& destination)
{
    // Bits outside the mask stay the destination's own: 0xE801 receiving from 0x1002 becomes
    // 0xF803.
    destination.picflags = std::uint16_t((destination.picflags & ~kTransferredPictureFlags)
        | (source.picflags & kTransferredPictureFlags));
    destination.picmode = source.picmode;
    destination.picshade = source.picshade;
    std::copy(std::begin(source.geometry), std::end(source.geometry), destination.geometry);
    std::copy(std::begin(source.picextra), std::end(source.picextra), destination.picextra);
    destination.boxflags
        = std::uint16_t((destination.boxflags & ~kBoxFlagBits) | (source.boxflags & kBoxFlagBits));
}

} // namespace carbon
