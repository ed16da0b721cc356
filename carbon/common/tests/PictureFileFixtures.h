#pragma once

// Picture files made by the tests: a TIFF of one directory, and EPS texts.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace carbon::test {

struct TIFFFixture {
    bool bigEndian = true;
    std::optional<std::uint16_t> compression;
    std::optional<std::uint16_t> photometric;
    std::optional<std::uint16_t> unit;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> yResolution;
    // The directory ends after this many entries though its count says more.
    std::optional<int> entriesWritten;
};

QByteArray TIFFBytes(const TIFFFixture& fixture);

// A DOS binary EPS: its header, a preview before the PostScript section, and the section.
QByteArray BinaryEPS(const QByteArray& postScript);

} // namespace carbon::test
