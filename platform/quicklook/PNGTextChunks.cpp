/*
 * Rewrites a PNG chunk by chunk: the chunks that are not text are copied as they stand, CRC
 * included, and the new tEXt chunks go in after the first chunk, which must be IHDR. Broken
 * framing or a single text that cannot be stored gives an empty result, not a partly written file.
 */
#include "platform/quicklook/PNGTextChunks.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace quicklook {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureLength = 8;
constexpr qsizetype kMaxKeywordLength = 79;

// The CRC-32 of ISO 3309 that PNG chunks end with.
quint32 crc32(const QByteArray& bytes)
{
    // Entry n is the CRC step for the single byte n, so the loop below advances a byte at a time
    // instead of a bit. Empty input gives 0, as the two inversions cancel.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> made {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendWord(QByteArray& out, quint32 word)
{
    char bytes[4];
    qToBigEndian(word, bytes);
    out.append(bytes, 4);
}

bool storable(const PNGText& text)
{
    // The cast keeps Latin-1 letters above 127, which a signed char would turn negative.
    const auto printable = [](char c) { return quint8(c) >= 32 && quint8(c) != 127; };
    return !text.keyword.isEmpty() && text.keyword.size() <= kMaxKeywordLength
        && std::all_of(text.keyword.begin(), text.keyword.end(), printable)
        && !text.keyword.startsWith(' ') && !text.keyword.endsWith(' ')
        && !text.text.contains('\0');
}

} // namespace

QByteArray withTextChunks(const QByteArray& png, const std::vector<PNGText>& texts)
{
    if (!png.startsWith(QByteArray(kSignature, kSignatureLength)))
        return {};
    QByteArray out = png.left(kSignatureLength);
    bool headerSeen = false;
    for (qsizetype at = kSignatureLength; at < png.size();) {
        // Length word, type, data, CRC.
        if (png.size() - at < 12)
            return {};
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return {};
        const QByteArray type = png.mid(at + 4, 4);
        const qsizetype end = at + 12 + qsizetype(length);
        if (type != "tEXt" && type != "zTXt" && type != "iTXt")
            out += png.mid(at, end - at);
        if (!headerSeen) {
            if (type != "IHDR")
                return {};
            headerSeen = true;
            for (const PNGText& text : texts) {
                if (!storable(text))
                    return {};
                // The NUL ends the keyword, which is why storable() lets none into either part.
                const QByteArray chunk = "tEXt" + text.keyword + '\0' + text.text;
                // The length leaves out the type but the CRC covers it: Title with Hi makes a
                // 12-byte chunk whose length word is 8.
                appendWord(out, quint32(chunk.size() - 4));
                out += chunk;
                appendWord(out, crc32(chunk));
            }
        }
        at = end;
    }
    return headerSeen ? out : QByteArray();
}

} // namespace quicklook
