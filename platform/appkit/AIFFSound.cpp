/*
 * Turns the bytes of an AIFF or AIFF-C file into interleaved 16-bit samples. decodeAIFF checks the
 * outer FORM header and walks the chunks once, taking the format from COMM through readCommon and
 * noting where SSND keeps its samples. Conversion waits until the walk is over, so the two chunks
 * may come in either order. A failure returns no value and puts the reason in the caller's string.
 */
#include "platform/appkit/AIFFSound.h"

#include <cmath>
#include <cstring>

namespace appkit {

namespace {

constexpr int kMaxChannels = 32;
constexpr int kMaxSampleRate = 768000;

std::uint32_t be32(const char* p)
{
    // Plain char may be signed; going through unsigned char keeps a byte such as 0x80 from being
    // sign-extended over the higher ones.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

std::uint16_t be16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(b[0] << 8 | b[1]);
}

// The 80-bit IEEE 754 extended number of the sample rate, rounded; 0 when out of range.
int extendedRate(const char* p)
{
    // Removes the exponent bias, and 63 more because the mantissa is read as an integer whose top
    // bit stands for 2^63. For 44100 the field is 0x400E, giving 15 - 63 = -48, and the mantissa
    // is 44100 * 2^48.
    const int exponent = (be16(p) & 0x7FFF) - 16383 - 63;
    const std::uint64_t mantissa = std::uint64_t(be32(p + 2)) << 32 | be32(p + 6);
    // Infinities and NaNs have the exponent field 0x7FFF, so the last test rejects them.
    if (be16(p) & 0x8000 || mantissa == 0 || exponent > 0)
        return 0;
    const double rate = std::round(std::ldexp(double(mantissa), exponent));
    // The range is tested on the double, because converting one too large for int is undefined.
    return rate >= 1 && rate <= kMaxSampleRate ? int(rate) : 0;
}

struct Common {
    int channels = 0;
    std::uint32_t frames = 0;
    int bits = 0;
    int rate = 0;
    bool littleEndian = false;
};

std::optional<Common> readCommon(
    const char* data, std::uint32_t size, bool compressed, QString* problem)
{
    // The fixed fields take 2 + 4 + 2 + 10 bytes; AIFF-C adds a four-byte compression type.
    if (size < (compressed ? 22u : 18u)) {
        *problem = QStringLiteral("its COMM chunk is too short");
        return std::nullopt;
    }
    Common common;
    common.channels = be16(data);
    common.frames = be32(data + 2);
    common.bits = be16(data + 6);
    common.rate = extendedRate(data + 8);
    // Later steps rely on these limits: at least one channel and one bit keep the frame size from
    // being zero, and 32 bits keep a sample within the int32 that sample16 builds.
    if (common.channels < 1 || common.channels > kMaxChannels || common.bits < 1 || common.bits > 32
        || common.rate == 0) {
        *problem = QStringLiteral("its channels, sample size or rate are out of range");
        return std::nullopt;
    }
    if (compressed) {
        const QByteArray type(data + 18, 4);
        if (type == "sowt")
            common.littleEndian = true;
        else if (type != "NONE" && type != "twos") {
            *problem
                = QStringLiteral("its samples are compressed (%1)").arg(QString::fromLatin1(type));
            return std::nullopt;
        }
    }
    return common;
}

// One sample of bytesPerSample bytes (most significant first unless littleEndian), as 16 bits.
std::int16_t sample16(const unsigned char* p, int bytesPerSample, bool littleEndian)
{
    std::int32_t value = 0;
    for (int i = 0; i < bytesPerSample; ++i) {
        const unsigned char byte = littleEndian ? p[bytesPerSample - 1 - i] : p[i];
        // Only the most significant byte carries the sign. The 24-bit FF 80 00 becomes -1, -128,
        // then -32768, which the shift by 8 below reduces to -128.
        value = i == 0 ? std::int32_t(std::int8_t(byte)) : (value << 8) | byte;
    }
    // Wider samples lose their low bytes and 8-bit ones are scaled up: 0x40 becomes 0x4000.
    const int shift = (bytesPerSample - 2) * 8;
    return std::int16_t(shift >= 0 ? value >> shift : value << -shift);
}

} // namespace

std::optional<PCMSound> decodeAIFF(const QByteArray& bytes, QString* problem)
{
    // Gives the reasons somewhere to go when the caller passes no string.
    QString ignored;
    QString& why = problem ? *problem : ignored;
    const char* data = bytes.constData();
    const std::size_t size = std::size_t(bytes.size());
    if (size < 12 || std::memcmp(data, "FORM", 4) != 0
        || (std::memcmp(data + 8, "AIFF", 4) != 0 && std::memcmp(data + 8, "AIFC", 4) != 0)) {
        why = QStringLiteral("it is no AIFF file");
        return std::nullopt;
    }
    const bool compressed = std::memcmp(data + 8, "AIFC", 4) == 0;
    // The FORM size leaves out its own 8-byte header. Bytes after the form are ignored, and a form
    // cut short ends with the data.
    const std::size_t end = std::min<std::size_t>(size, std::size_t(be32(data + 4)) + 8);
    std::optional<Common> common;
    const char* sound = nullptr;
    std::size_t soundBytes = 0;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::uint32_t chunkSize = be32(data + at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min<std::size_t>(chunkSize, end - body);
        if (std::memcmp(data + at, "COMM", 4) == 0) {
            common = readCommon(data + body, std::uint32_t(available), compressed, &why);
            if (!common)
                return std::nullopt;
        } else if (std::memcmp(data + at, "SSND", 4) == 0 && available >= 8) {
            // SSND opens with an offset and a block size, 8 bytes together, and the offset counts
            // from behind them. With 108 bytes and offset 4, 96 bytes of samples remain.
            const std::size_t offset = be32(data + body);
            if (offset <= available - 8) {
                sound = data + body + 8 + offset;
                soundBytes = available - 8 - offset;
            }
        }
        // Chunks of odd size are followed by a pad byte that their size omits: a 5-byte chunk at
        // 12 puts the next at 26.
        at = body + std::size_t(chunkSize) + (chunkSize & 1);
    }
    if (!common) {
        why = QStringLiteral("it has no COMM chunk");
        return std::nullopt;
    }
    const int bytesPerSample = (common->bits + 7) / 8;
    const std::size_t frameBytes = std::size_t(bytesPerSample) * std::size_t(common->channels);
    // Drops an incomplete last frame. Without a usable SSND this is 0, so the null sound pointer
    // is never read and the result has no samples.
    const std::size_t frames = std::min<std::size_t>(common->frames, soundBytes / frameBytes);
    PCMSound pcm;
    pcm.channels = common->channels;
    pcm.sampleRate = common->rate;
    pcm.samples.reserve(frames * std::size_t(common->channels));
    const auto* p = reinterpret_cast<const unsigned char*>(sound);
    for (std::size_t i = 0; i < frames * std::size_t(common->channels); ++i)
        pcm.samples.push_back(
            sample16(p + i * std::size_t(bytesPerSample), bytesPerSample, common->littleEndian));
    return pcm;
}

} // namespace appkit
