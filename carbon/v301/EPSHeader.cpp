/*
 * Finds the image data line in the header of a Photoshop EPS file and fills a record from its
 * numbers. ReadPhotoshopEPS tries the file itself first, and if that fails but a cyan plate was
 * named on the way, it tries the plate file and then the file with ".1" added. Each attempt goes
 * through MyParsePhotoshopEPS, which reads a single block and takes it word by word.
 */
#include "carbon/v301/EPSHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace carbon::v301 {

namespace {

constexpr OSErr kNotFound = -1;
constexpr qsizetype kLongestPlateName = 254;

QByteArray wordText(ConstStr255Param word)
{
    // A Pascal string: the first byte is the length and the text follows it.
    return QByteArray(reinterpret_cast<const char*>(word + 1), word[0]);
}

OSErr readHeader(const QString& posixPath, qint64 offset, QByteArray& block)
{
    QFile file(posixPath);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? permErr : fnfErr;
    if (offset > 0 && !file.seek(offset))
        return eofErr;
    block = file.read(kEPSHeaderBytes);
    return file.error() == QFileDevice::NoError ? noErr : ioErr;
}

// The rest of the line from position: up to a carriage return or line feed, at most 254 bytes,
// the blanks before it skipped.
QByteArray restOfLine(const QByteArray& block, qsizetype position)
{
    while (position < block.size() && block[position] == ' ')
        ++position;
    qsizetype end = position;
    while (end < block.size() && block[end] != '\r' && block[end] != '\n'
        && end - position < kLongestPlateName)
        ++end;
    return block.mid(position, end - position);
}

OSErr parseFile(const QString& posixPath, v401::PhotoshopImageData& out, QByteArray* cyanPlate)
{
    return v301::MyParsePhotoshopEPS(v401::PostScriptOffset(posixPath), posixPath, out, cyanPlate);
}

} // namespace

OSErr MyParsePhotoshopEPS(std::uint32_t offset, const QString& posixPath,
    v401::PhotoshopImageData& out, QByteArray* cyanPlate)
{
    static const QByteArray kImageData = QByteArrayLiteral("%ImageData:");
    static const QByteArray kCyanPlate = QByteArrayLiteral("%%CyanPlate:");
    QByteArray block;
    if (const OSErr error = readHeader(posixPath, offset, block); error != noErr)
        return error;
    qsizetype position = 0;
    Str255 word {};
    for (;;) {
        // Each call goes on from where the last one left position. An empty word means that the
        // block is used up, so a line beyond the block is not found.
        v401::MyRead1PSWord(block, position, block.size(), word);
        if (word[0] == 0)
            return kNotFound;
        const QByteArray text = wordText(word);
        // Stored as soon as it is met, so the caller has the plate's name even when the search
        // then fails. A plate line after the image data is not seen, as the loop has ended by
        // then.
        if (text == kCyanPlate && cyanPlate)
            *cyanPlate = restOfLine(block, position);
        if (text == kImageData)
            break;
    }
    std::int32_t values[6] {};
    for (std::int32_t& value : values) {
        v401::MyRead1PSWord(block, position, block.size(), word);
        // A missing word or one that is no number gives 0.
        value = wordText(word).toInt();
    }
    // The second number, the rows, is read only to get past it.
    out = { values[0], values[2], values[3], values[4], values[5] };
    return noErr;
}

QString CyanPlatePath(const QString& epsPath, const QByteArray& name)
{
    // Only a plain file name is accepted, so the plate is looked for in the EPS file's own folder.
    if (name.isEmpty() || name.contains('/') || name.contains('\0') || name == "." || name == "..")
        return {};
    return QFileInfo(epsPath).dir().filePath(QString::fromUtf8(name));
}

EPSRecord ReadPhotoshopEPS(const QString& posixPath)
{
    EPSRecord record;
    v401::PhotoshopImageData data;
    QByteArray plate;
    OSErr error = parseFile(posixPath, data, &plate);
    // Only a DCS file names a cyan plate; its image data line may be in the plate files.
    if (error != noErr && !plate.isEmpty()) {
        // Without a usable path the first error stands, and the ".1" file is still tried.
        if (const QString path = CyanPlatePath(posixPath, plate); !path.isEmpty())
            error = parseFile(path, data, nullptr);
        if (error != noErr)
            error = parseFile(posixPath + QStringLiteral(".1"), data, nullptr);
    }
    if (error != noErr)
        return record;
    record.photoshopImageData = 1;
    record.columns = data.columns;
    record.bitDepth = data.depth;
    record.colorMode = data.mode;
    record.jpeg = data.padChannels == 0 && data.blockSize == 1 ? 1 : 0;
    return record;
}

} // namespace carbon::v301
