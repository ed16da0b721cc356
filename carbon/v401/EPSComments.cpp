/*
 * Reads up to one block of a file as raw bytes and walks it word by word. Both parsers take the
 * same path: readBlock fetches the bytes, indexOf finds the first marker, and MyRead1PSWord then
 * moves a shared position forward while number or a comparison interprets each word. The offset
 * given to MyParsePhotoshopEPS is where its block begins, which PostScriptOffset can supply; the
 * font reader begins at byte 0. Nothing is kept between calls, so each one opens the file anew.
 */
#include "carbon/v401/EPSComments.h"

#include "platform/carbon/PascalString.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace carbon::v401 {

namespace {

constexpr std::uint32_t kDOSEPSMagic = 0xC6D3D0C5; // C5 D0 D3 C6 in the file
constexpr OSErr kNotFound = -1;

bool isDelimiter(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

QByteArray wordText(ConstStr255Param word)
{
    return QByteArray(reinterpret_cast<const char*>(word + 1), word[0]);
}

// Up to kEPSBlockSize bytes of the file from `offset`; the error when it cannot be read.
OSErr readBlock(const QString& posixPath, qint64 offset, QByteArray& block)
{
    QFile file(posixPath);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? permErr : fnfErr;
    if (offset > 0 && !file.seek(offset))
        return eofErr;
    try {
        // Asks for what remains after the offset, at most one block: a 3,000,000-byte file gives
        // 2,000,000 bytes from 500,000 and 600,000 from 2,400,000. An offset past the end asks for
        // 0 bytes instead of a negative number.
        block = file.read(std::min(kEPSBlockSize, std::max<qint64>(file.size() - offset, 0)));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    return file.error() == QFileDevice::NoError ? noErr : ioErr;
}

// The system's string-to-number of a word: its sign and leading digits, 0 without digits.
std::int32_t number(ConstStr255Param word)
{
    const QByteArray text = wordText(word);
    qsizetype at = 0;
    // A leading plus or minus is stepped over; only the minus makes the result negative.
    const bool negative
        = !text.isEmpty() && (text[0] == '-' || text[0] == '+') ? text[at++] == '-' : false;
    std::int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Clamped after each digit, so the next multiplication cannot overflow 64 bits however
        // long the word is. "-9999999999" therefore gives -2147483647, and "12abc" gives 12.
        value = std::min<std::int64_t>(
            value * 10 + (text[at++] - '0'), std::numeric_limits<std::int32_t>::max());
    }
    return std::int32_t(negative ? -value : value);
}

} // namespace

void MyRead1PSWord(const QByteArray& block, qsizetype& position, qsizetype end, Str255 word)
{
    // An `end` beyond the block is cut to its size, so the loops below need only one bound.
    end = std::min(end, block.size());
    while (position < end && isDelimiter(block[position]))
        ++position;
    std::uint8_t length = 0;
    // 255 is the most the length byte can hold; a 300-byte word comes out as 255 bytes and then,
    // on the next call, 45.
    while (position < end && !isDelimiter(block[position]) && length < 255)
        word[++length] = static_cast<unsigned char>(block[position++]);
    // A length of 0 tells the caller that only delimiters, or nothing, were left.
    word[0] = length;
}

std::uint32_t PostScriptOffset(const QString& posixPath)
{
    QFile file(posixPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A file too short for the two header words gives 0, like one that cannot be opened: the
    // caller then starts at the file's first byte.
    const QByteArray header = file.read(8);
    if (header.size() < 8)
        return 0;
    // Assembles four bytes with the lowest first: 1E 00 00 00 gives 30. Each goes through an
    // unsigned byte, since a signed char of 0x80 or more would spread its sign over the higher
    // bits.
    const auto word = [&header](int at) {
        return std::uint32_t(std::uint8_t(header[at]))
            | std::uint32_t(std::uint8_t(header[at + 1])) << 8
            | std::uint32_t(std::uint8_t(header[at + 2])) << 16
            | std::uint32_t(std::uint8_t(header[at + 3])) << 24;
    };
    return word(0) == kDOSEPSMagic ? word(4) : 0;
}

OSErr MyParsePhotoshopEPS(std::uint32_t offset, const QString& posixPath, PhotoshopImageData& out)
{
    static const QByteArray kImageData = QByteArrayLiteral("%ImageData:");
    QByteArray block;
    if (const OSErr error = readBlock(posixPath, offset, block); error != noErr)
        return error;
    qsizetype position = block.indexOf(kImageData);
    if (position < 0)
        return kNotFound;
    Str255 word {};
    // The position is at the marker's first byte, so this normally reads just the marker and stops
    // behind it, ready for the numbers.
    do
        MyRead1PSWord(block, position, block.size(), word);
    while (word[0] != 0 && wordText(word) != kImageData);
    std::int32_t values[6] {};
    for (std::int32_t& value : values) {
        MyRead1PSWord(block, position, block.size(), word);
        value = number(word);
    }
    // The second number is read only to keep the count and is dropped: "800 600 8 3 0 1" gives
    // columns 800, depth 8, mode 3, padChannels 0 and blockSize 1. On the error returns above,
    // `out` is left as it was.
    out = { values[0], values[2], values[3], values[4], values[5] };
    return noErr;
}

OSErr GetEmbeddedFontsInEPS(const QString& posixPath, std::int32_t& count, QStringList* names)
{
    static const QByteArray kSubsetFont = QByteArrayLiteral("%ADOBeginSubsetFont:");
    // Both results are cleared before the file is touched, so a failure leaves a count of 0 and no
    // names.
    count = 0;
    if (names)
        names->clear();
    QByteArray block;
    if (const OSErr error = readBlock(posixPath, 0, block); error != noErr)
        return error;
    qsizetype position = block.indexOf(kSubsetFont);
    if (position < 0)
        return kNotFound;
    Str255 word {};
    Str255 name {};
    while (position < block.size()) {
        MyRead1PSWord(block, position, block.size(), word);
        if (word[0] == 0)
            break;
        if (wordText(word) != kSubsetFont)
            continue;
        // The two words after the marker are the name and its kind. Both are consumed whatever the
        // kind, and only "Initial" counts, so a file with other kinds alone returns noErr with a
        // count of 0.
        MyRead1PSWord(block, position, block.size(), name);
        MyRead1PSWord(block, position, block.size(), word);
        if (wordText(word) == "Initial") {
            ++count;
            if (names)
                names->append(QString::fromLatin1(wordText(name)));
        }
    }
    return noErr;
}

} // namespace carbon::v401
