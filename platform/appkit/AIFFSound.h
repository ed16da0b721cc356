#pragma once

// Sounds in the Audio Interchange File Format: uncompressed AIFF, and AIFF-C with the
// uncompressed big-endian ('NONE', 'twos') or little-endian ('sowt') samples. Every size and
// count in the file is checked against the bytes it has.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace appkit {

struct PCMSound {
    int channels = 0;
    int sampleRate = 0; // frames per second
    std::vector<std::int16_t> samples; // interleaved, 16-bit
};

// The sound the bytes hold; nothing, with the reason, for anything else.
std::optional<PCMSound> decodeAIFF(const QByteArray& bytes, QString* problem = nullptr);

} // namespace appkit
