#include "browser/files/EPSParsing.h"

#include "browser/core/PictureRecordTexts.h"
#include "browser/core/picinfo.h"
#include "platform/carbon/MacRoman.h"
#include "platform/imageio/EPSBinaryHeader.h"
#include "platform/quicklook/EPSBoundingBox.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr QByteArrayView kBoundingBox("%BoundingBox:");
constexpr QByteArrayView kImageData("%ImageData:");
constexpr QByteArrayView kDocumentFonts("%DocumentFonts:");
constexpr QByteArrayView kDocumentCustomColors("%DocumentCustomColors:");
constexpr QByteArrayView kSubsetFont("%ADOBeginSubsetFont:");

constexpr int kMaxContinuationLines = 100;
// Subset-font lines are read this far; a real one holds a font name and a word.
constexpr qint64 kMaxSubsetLine = 4096;
constexpr qint64 kStreamChunk = 1024 * 1024;

// Reads up to length bytes of the PostScript text at offset; fewer at its end.
using RangeReader = std::function<QByteArray(qint64 offset, qint64 length)>;

QByteArrayView trimmedOf(QByteArrayView text, QByteArrayView characters)
{
    while (!text.isEmpty() && characters.contains(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && characters.contains(text.back()))
        text.chop(1);
    return text;
}

struct Line {
    QByteArrayView text; // without its line end
    QByteArrayView rest; // after the line end
};

// A line ends at "\r", "\n" or "\r\n".
Line firstLine(QByteArrayView text)
{
    const auto end
        = std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    const qsizetype length = end - text.begin();
    qsizetype next = length;
    if (next < text.size())
        next += text.sliced(next).startsWith("\r\n") ? 2 : 1;
    return { text.first(length), text.sliced(next) };
}

// The pieces of a line split at every single space (so two spaces give an empty token).
std::vector<QByteArrayView> tokens(QByteArrayView line)
{
    std::vector<QByteArrayView> result;
    for (;;) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            break;
        result.push_back(line.first(space));
        line = line.sliced(space + 1);
    }
    result.push_back(line);
    return result;
}

// The leading integer of a token (after white space and a sign), 0 without digits;
// saturated at the limits of the type.
qint64 integerValue(QByteArrayView token)
{
    token = token.trimmed();
    bool negative = false;
    if (!token.isEmpty() && (token.front() == '-' || token.front() == '+')) {
        negative = token.front() == '-';
        token = token.sliced(1);
    }
    qint64 value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min()
                            : std::numeric_limits<qint64>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// The leading decimal number of a token, 0 without one (or when it is out of range).
float realValue(QByteArrayView token)
{
    token = token.trimmed();
    if (!token.isEmpty() && token.front() == '+')
        token = token.sliced(1);
    const qsizetype digits = token.startsWith('-') ? 1 : 0;
    if (token.size() <= digits || !(std::isdigit(uchar(token[digits])) || token[digits] == '.'))
        return 0;
    float value = 0;
    const auto [end, error] = std::from_chars(token.begin(), token.end(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

// Names are ASCII in practice; otherwise UTF-8 when they are valid UTF-8, else Mac OS Roman.
QString decodedName(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(bytes);
    if (!utf8.hasError())
        return name;
    return MacRomanToQString(std::string_view(bytes.data(), size_t(bytes.size())));
}

// The piece after the first occurrence of keyword, up to its next occurrence or the end.
std::optional<QByteArrayView> pieceAfterFirst(QByteArrayView text, QByteArrayView keyword)
{
    const qsizetype at = text.indexOf(keyword);
    if (at < 0)
        return std::nullopt;
    QByteArrayView piece = text.sliced(at + keyword.size());
    const qsizetype next = piece.indexOf(keyword);
    return next < 0 ? piece : piece.first(next);
}

// The keyword's line: the first line of the piece after its first occurrence, trimmed.
std::optional<std::vector<QByteArrayView>> lineTokens(std::optional<QByteArrayView> piece)
{
    if (!piece)
        return std::nullopt;
    return tokens(firstLine(*piece).text.trimmed());
}

std::optional<EPSSize> boundingBox(std::optional<QByteArrayView> piece)
{
    const auto t = lineTokens(piece);
    if (!t || t->size() < 4)
        return std::nullopt;
    EPSSize size;
    if (__builtin_sub_overflow(integerValue((*t)[2]), integerValue((*t)[0]), &size.width)
        || __builtin_sub_overflow(integerValue((*t)[3]), integerValue((*t)[1]), &size.height))
        return std::nullopt;
    // The thumbnailer decides on the same boxes: reversed, empty or absurd ones give no size.
    if (!quicklook::isValidBoundingBoxSize(double(size.width), double(size.height)))
        return std::nullopt;
    return size;
}

std::optional<EPSImageData> imageData(std::optional<QByteArrayView> piece)
{
    const auto t = lineTokens(piece);
    if (!t || t->size() < 6)
        return std::nullopt;
    return EPSImageData { realValue((*t)[0]), integerValue((*t)[2]), integerValue((*t)[3]),
        integerValue((*t)[4]) == 0 && integerValue((*t)[5]) == 1 };
}

enum class ListKind { Fonts, CustomColors };

// The keyword's line as one entry, then up to 100 "%%+" continuation lines, one entry each.
std::optional<QStringList> commentList(std::optional<QByteArrayView> piece, ListKind kind)
{
    if (!piece || piece->isEmpty())
        return std::nullopt;
    const bool colours = kind == ListKind::CustomColors;
    auto stripped = [&](QByteArrayView entry) { return colours ? trimmedOf(entry, "()") : entry; };

    QStringList list;
    Line line = firstLine(*piece);
    const QByteArrayView first = stripped(line.text.trimmed());
    if (!first.isEmpty() && first != (colours ? "atend" : "(atend)"))
        list << decodedName(first);
    for (int i = 0; i < kMaxContinuationLines && !line.rest.isEmpty(); ++i) {
        line = firstLine(line.rest);
        const QByteArrayView continuation = line.text.trimmed();
        if (!continuation.startsWith("%%+"))
            break;
        list << decodedName(stripped(trimmedOf(continuation, "%+").trimmed()));
    }
    return list;
}

// A sliding window over text too large to hold whole.
class TextWindow {
public:
    TextWindow(qint64 size, const RangeReader& read)
        : size_(size)
        , read_(read)
    {
    }

    // The text from offset on: at least length bytes of it unless the text ends sooner (or
    // cannot be read further).
    QByteArrayView from(qint64 offset, qint64 length)
    {
        if (offset >= size_)
            return {};
        const qint64 loadedEnd = start_ + buffer_.size();
        if (offset < start_ || offset > loadedEnd || std::min(offset + length, size_) > loadedEnd) {
            buffer_ = read_(offset, std::max(length, kStreamChunk));
            start_ = offset;
        }
        return QByteArrayView(buffer_).sliced(offset - start_);
    }

    // The offset of the next occurrence of needle at or after offset; -1 when there is none.
    qint64 find(QByteArrayView needle, qint64 offset)
    {
        while (offset < size_) {
            const QByteArrayView text = from(offset, needle.size() + kMaxSubsetLine);
            if (text.size() < needle.size())
                return -1;
            const qsizetype at = text.indexOf(needle);
            if (at >= 0)
                return offset + at;
            offset += text.size() - needle.size() + 1;
        }
        return -1;
    }

private:
    qint64 size_;
    const RangeReader& read_;
    qint64 start_ = 0;
    QByteArray buffer_;
};

// The header comments: the piece after a keyword's first occurrence in the header window. A
// window larger than what is held in memory is searched through the text window, and the piece
// found there is at most kEPSHeaderWindow bytes long.
class HeaderText {
public:
    HeaderText(QByteArrayView held, TextWindow& text, qint64 window)
        : held_(held)
        , text_(text)
        , window_(window)
    {
    }

    // Valid until the next call.
    std::optional<QByteArrayView> pieceAfter(QByteArrayView keyword)
    {
        if (const auto piece = pieceAfterFirst(held_, keyword); piece || window_ <= held_.size())
            return piece;
        // A keyword cut by the end of what is held is found again in the text.
        const qint64 at = text_.find(keyword, std::max<qint64>(0, held_.size() - keyword.size()));
        if (at < 0 || at + keyword.size() > window_)
            return std::nullopt;
        QByteArrayView piece = text_.from(at + keyword.size(), kEPSHeaderWindow);
        piece.truncate(std::min<qint64>(piece.size(), kEPSHeaderWindow));
        if (const qsizetype next = piece.indexOf(keyword); next >= 0)
            piece.truncate(next);
        piece_ = piece.toByteArray();
        return QByteArrayView(piece_);
    }

private:
    QByteArrayView held_;
    TextWindow& text_;
    qint64 window_;
    QByteArray piece_;
};

// Each piece after an occurrence of the keyword, in order, until an empty piece: when its
// first line has a second token containing "Initial", the first token names a subset font.
QStringList subsetFonts(TextWindow& text, qint64 keywordAt)
{
    QStringList fonts;
    for (qint64 at = keywordAt; at >= 0;) {
        const qint64 pieceStart = at + kSubsetFont.size();
        QByteArrayView piece = text.from(pieceStart, kSubsetFont.size() + kMaxSubsetLine);
        piece.truncate(std::min<qint64>(piece.size(), kMaxSubsetLine));
        const qsizetype next = piece.indexOf(kSubsetFont);
        if (next >= 0)
            piece.truncate(next);
        if (piece.isEmpty())
            break;
        const std::vector<QByteArrayView> t = tokens(firstLine(piece).text.trimmed());
        if (t.size() >= 2 && t[1].contains("Initial"))
            fonts << decodedName(t[0]);
        at = text.find(kSubsetFont, pieceStart);
    }
    return fonts;
}

RangeReader memoryReader(QByteArrayView text)
{
    return [text](qint64 offset, qint64 length) {
        const QByteArrayView range
            = text.sliced(offset).first(std::min(length, text.size() - offset));
        return QByteArray::fromRawData(range.data(), range.size());
    };
}

EPSComments parse(qint64 size, const RangeReader& read, qint64 headerWindow)
{
    const QByteArray headerBytes = read(0, std::min({ size, headerWindow, kEPSHeaderWindow }));
    const QByteArrayView header(headerBytes);
    // A text held whole is not read again.
    const RangeReader headerReader = memoryReader(header);
    TextWindow text(size, header.size() == size ? headerReader : read);
    HeaderText headerText(header, text, std::min(size, headerWindow));
    EPSComments comments;
    comments.boundingBox = boundingBox(headerText.pieceAfter(kBoundingBox));
    comments.imageData = imageData(headerText.pieceAfter(kImageData));
    if (comments.imageData)
        return comments;
    comments.fonts = commentList(headerText.pieceAfter(kDocumentFonts), ListKind::Fonts);
    comments.customColors
        = commentList(headerText.pieceAfter(kDocumentCustomColors), ListKind::CustomColors);
    const qint64 first = text.find(kSubsetFont, 0);
    if (first >= 0)
        comments.subsetFonts = subsetFonts(text, first);
    return comments;
}

QString colorSpaceName(const EPSImageData& data)
{
    switch (data.mode) {
    case 1:
        return data.depth == 1 ? QStringLiteral("Bitmap") : QStringLiteral("Grayscale");
    case 2:
        return QStringLiteral("LAB Color");
    case 3:
        return QStringLiteral("RGB");
    case 4:
        return QStringLiteral("CMYK");
    case 5:
        return QStringLiteral("Multichannel");
    default:
        return QStringLiteral("Unknown");
    }
}

// A width that overflowed or a tiny scale give no resolution ("-"), not "inf dpi".
void setResolution(float& resolution, QString& text, float computed)
{
    resolution = quicklook::isValidResolution(computed) ? computed : 0.0f;
    text = ResolutionText(resolution);
}

void applyList(
    const std::optional<QStringList>& found, QStringList& list, qint64& count, bool& read)
{
    if (!found)
        return;
    list = *found;
    count = list.size();
    read = !list.isEmpty();
}

} // namespace

EPSComments ParseEPSComments(QByteArrayView postScript, qint64 headerWindow)
{
    return parse(postScript.size(), memoryReader(postScript), headerWindow);
}

std::optional<EPSComments> ReadEPSComments(const QString& path, qint64 headerWindow)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    imageio::EPSSection section { 0, file.size() };
    if (const auto binary = imageio::ReadEPSBinaryHeader(file)) {
        if (!binary->postScript)
            return std::nullopt;
        section = *binary->postScript;
    }
    return parse(
        section.length,
        [&file, section](qint64 offset, qint64 length) {
            if (!file.seek(section.offset + offset))
                return QByteArray();
            return file.read(std::min(length, section.length - offset));
        },
        headerWindow);
}

void ApplyEPSCommentsBesideLists(picinfo& record, const EPSComments& comments)
{
    if (comments.boundingBox) {
        record.pixelWidth = comments.boundingBox->width;
        record.pixelHeight = comments.boundingBox->height;
        record.pixelSizeKnown = true;
    }
    if (const std::optional<EPSImageData>& data = comments.imageData) {
        record.epsImageDataRead = true;
        if (data->jpeg)
            record.format = QStringLiteral("EPS JPEG Compressed");
        record.colorSpace = colorSpaceName(*data);
        if (record.pixelSizeKnown && record.pixelWidth != 0) {
            setResolution(record.resolution, record.resolutionText,
                data->columns / float(record.pixelWidth) * 72.0f);
            if (record.scaleX != 0 && record.scaleY != 0) {
                // A flipped picture has a negative scale; its size on the page is the magnitude.
                const float scale = std::max(std::abs(record.scaleX), std::abs(record.scaleY));
                setResolution(record.effectiveResolution, record.effectiveResolutionText,
                    record.resolution * 100.0f / scale);
            }
        }
    }
}

void ApplyEPSComments(picinfo& record, const EPSComments& comments)
{
    ApplyEPSCommentsBesideLists(record, comments);
    ApplyEPSLists(record.details.edit(), comments);
}

void ApplyEPSLists(PictureDetails& details, const EPSComments& comments)
{
    applyList(comments.fonts, details.epsFonts, details.epsFontCount, details.epsFontsRead);
    applyList(comments.customColors, details.epsCustomColors, details.epsCustomColorCount,
        details.epsCustomColorsRead);
    applyList(comments.subsetFonts, details.epsSubsetFonts, details.epsSubsetFontCount,
        details.epsSubsetFontsRead);
}
