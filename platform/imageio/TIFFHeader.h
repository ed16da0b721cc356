#pragma once

// The facts the picture tools read from a TIFF file's first image directory, without
// decoding the image: only the header, the directory and the few values it points to are
// read, each checked against the file size.

#include <QtGlobal>

#include <optional>

class QIODevice;
class QString;

namespace imageio {

// Compression codes the picture tools tell apart.
inline constexpr quint16 kTIFFCompressionNone = 1;
inline constexpr quint16 kTIFFCompressionLZW = 5;
inline constexpr quint16 kTIFFCompressionOldJPEG = 6;
inline constexpr quint16 kTIFFCompressionJPEG = 7;

struct TIFFRational {
    quint32 numerator = 0;
    quint32 denominator = 0;

    bool operator==(const TIFFRational&) const = default;
};

// A field is empty when the directory lacks its tag or the value cannot be read.
struct TIFFHeader {
    bool bigEndian = false; // "MM"
    bool bigTIFF = false;
    std::optional<quint16> compression;
    std::optional<quint16> photometricInterpretation;
    std::optional<quint32> width;
    std::optional<quint32> height;
    std::optional<quint16> bitsPerSample; // of the first sample
    std::optional<quint16> samplesPerPixel;
    std::optional<TIFFRational> xResolution;
    std::optional<TIFFRational> yResolution;
    std::optional<quint16> resolutionUnit;

    bool operator==(const TIFFHeader&) const = default;
};

// Empty when the data is not a TIFF, the first directory lies outside the data or cannot be
// read. A directory cut short by the end of the data gives the entries that are complete.
// The device must be open for reading and allow seeking.
std::optional<TIFFHeader> ReadTIFFHeader(QIODevice& device);
std::optional<TIFFHeader> ReadTIFFHeader(const QString& path);

} // namespace imageio
