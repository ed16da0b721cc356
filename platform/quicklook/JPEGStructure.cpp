/*
 * Judges a JPEG by its markers alone, without decoding any samples. readJPEGFrame hops from
 * segment to segment by their stated lengths until the first scan, and isJPEGSafeToDecode weighs
 * the frame it found, then searches the bytes from that scan on. Sequential files pass after the
 * end-of-image search; progressive ones must also meet the pixel and scan limits.
 */
#include "platform/quicklook/JPEGStructure.h"

#include "platform/quicklook/DecodeLimits.h"

#include <QtEndian>

namespace quicklook {

namespace {

// Progressive files rarely have more than a dozen scans; every scan makes the decoder pass
// over all the coefficients again.
constexpr qsizetype kMaxProgressiveScans = 256;

bool isStartOfFrame(uchar marker)
{
    // 0xC4, 0xC8 and 0xCC lie in the range but start no frame: they are Huffman tables, a reserved
    // code and arithmetic conditioning.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressiveFrame(uchar marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

bool isStandalone(uchar marker)
{
    // These markers carry no length field, so the walk must step over two bytes instead of reading
    // a length from whatever follows.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

} // namespace

std::optional<JPEGFrame> readJPEGFrame(QByteArrayView data)
{
    const auto byte = [&data](qsizetype i) { return uchar(data[i]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    std::optional<JPEGFrame> frame;
    qsizetype pos = 2;
    while (pos + 1 < data.size()) {
        if (byte(pos) != 0xFF)
            return std::nullopt;
        while (pos + 1 < data.size() && byte(pos + 1) == 0xFF) // fill bytes
            ++pos;
        if (pos + 1 >= data.size())
            return std::nullopt;
        const uchar marker = byte(pos + 1);
        if (isStandalone(marker)) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA) {
            if (frame)
                frame->firstScanOffset = pos;
            return frame;
        }
        if (marker == 0xD9 || pos + 4 > data.size())
            return std::nullopt;
        const qsizetype length = qFromBigEndian<quint16>(data.data() + pos + 2);
        // The length counts its own two bytes but not the marker's, hence the minimum of 2 here
        // and the step of 2 + length below.
        if (length < 2 || pos + 2 + length > data.size())
            return std::nullopt;
        if (isStartOfFrame(marker) && !frame) {
            // Two length bytes and the six read from p: the sample precision, the height, the
            // width and the component count. The height is stored before the width.
            if (length < 8)
                return std::nullopt;
            const char* p = data.data() + pos + 4;
            frame
                = JPEGFrame { QSize(qFromBigEndian<quint16>(p + 3), qFromBigEndian<quint16>(p + 1)),
                      uchar(p[5]), isProgressiveFrame(marker), 0 };
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

bool isJPEGSafeToDecode(QByteArrayView data)
{
    const std::optional<JPEGFrame> frame = readJPEGFrame(data);
    if (!frame || !plausiblePictureSize(frame->size) || frame->components < 1
        || frame->components > 4)
        return false;
    // Starting at the scan leaves out the end-of-image marker of a thumbnail embedded in an
    // earlier segment.
    const QByteArrayView scans = data.sliced(frame->firstScanOffset);
    if (scans.lastIndexOf(QByteArrayView("\xFF\xD9")) < 0)
        return false;
    if (!frame->progressive)
        return true;
    // Multiplied in 64 bits, as 65535 × 65535 would overflow an int.
    if (qint64(frame->size.width()) * frame->size.height() > kMaxFullDecodePixels)
        return false;
    // Inside entropy-coded data every 0xFF is followed by 0x00 or a restart marker, so each
    // FF DA found is the start of a scan.
    qsizetype count = 0;
    for (qsizetype i = scans.indexOf(QByteArrayView("\xFF\xDA")); i >= 0;
         i = scans.indexOf(QByteArrayView("\xFF\xDA"), i + 2)) {
        // The first scan's own marker is counted too, so 256 scans pass and the 257th is refused.
        if (++count > kMaxProgressiveScans)
            return false;
    }
    return true;
}

} // namespace quicklook
