#pragma once

// The header of a DOS binary EPS file (it begins with the bytes C5 D0 D3 C6): where its
// PostScript text, its Windows metafile preview and its TIFF preview lie in the file.

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace imageio {

struct EPSSection {
    qint64 offset = 0;
    qint64 length = 0;

    bool operator==(const EPSSection&) const = default;
};

// Each section is checked against the size of the data: a section that starts past its end
// is empty; one that runs past it is cut at the end. A preview the header does not name is
// empty as well.
struct EPSBinaryHeader {
    std::optional<EPSSection> postScript;
    std::optional<EPSSection> metafilePreview;
    std::optional<EPSSection> tiffPreview;

    bool operator==(const EPSBinaryHeader&) const = default;
};

inline constexpr qint64 kEPSBinaryHeaderSize = 30;

// Empty when the data does not begin with a complete binary EPS header. The device must be
// open for reading and allow seeking.
std::optional<EPSBinaryHeader> ReadEPSBinaryHeader(QIODevice& device);

} // namespace imageio
