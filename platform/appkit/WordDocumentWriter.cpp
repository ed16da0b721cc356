#include "platform/appkit/WordDocumentWriter.h"

#include "platform/appkit/CompoundFile.h"
#include "platform/appkit/LittleEndianBytes.h"
#include "platform/appkit/WordDocumentTables.h"
#include "platform/appkit/WordPropertyPages.h"
#include "platform/appkit/WriterInput.h"

#include <array>
#include <cstring>

namespace appkit {

namespace {

constexpr quint32 kTextStart = 0x400; // offset of the first character, after FIB and section
constexpr quint32 kLargestOffset = 0x3FFFFFFF; // piece offsets have 30 bits
constexpr qsizetype kFibSize = 900; // Word 97: 93 offset and size pairs
constexpr qsizetype kPageSize = 512;

// The document's class in the compound file's root storage.
const QUuid kWordDocumentClass(0x00020906, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

enum Sprm : quint16 {
    sprmCFBold = 0x0835,
    sprmCFItalic = 0x0836,
    sprmCIco = 0x2A42,
    sprmCHps = 0x4A43,
    sprmCRgFtc0 = 0x4A4F, // font of ASCII text
    sprmCRgFtc1 = 0x4A50, // of East Asian text
    sprmCRgFtc2 = 0x4A51, // of all other text
    sprmCCv = 0x6870, // 24-bit colour, for readers newer than Word 97
};

// The 16 colours that Word 97 readers know (index 1 to 16; 0 is automatic).
constexpr std::array<QRgb, 16> kIcoColors { 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF,
    0xFF0000, 0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000,
    0x808080, 0xC0C0C0 };

quint8 nearestIco(QRgb rgb)
{
    const auto distance = [rgb](QRgb other) {
        const int r = qRed(rgb) - qRed(other), g = qGreen(rgb) - qGreen(other),
                  b = qBlue(rgb) - qBlue(other);
        return r * r + g * g + b * b;
    };
    size_t best = 0;
    for (size_t i = 1; i < kIcoColors.size(); ++i) {
        if (distance(kIcoColors[i]) < distance(kIcoColors[best]))
            best = i;
    }
    return quint8(best + 1);
}

void appendSprm(QByteArray& out, Sprm sprm, quint16 operand)
{
    appendU16(out, sprm);
    if ((sprm >> 13) <= 1)
        appendU8(out, quint8(operand));
    else
        appendU16(out, operand);
}

// A character property record: its size, then the properties.
QByteArray characterRecord(const TextAttributes& attributes, int font)
{
    QByteArray grpprl;
    for (const Sprm sprm : { sprmCRgFtc0, sprmCRgFtc1, sprmCRgFtc2 })
        appendSprm(grpprl, sprm, quint16(font));
    appendSprm(grpprl, sprmCHps, quint16(halfPointSize(attributes)));
    appendSprm(grpprl, sprmCFBold, attributes.bold);
    appendSprm(grpprl, sprmCFItalic, attributes.italic);
    const QRgb rgb = opaqueRgb(attributes.foregroundColor);
    appendSprm(grpprl, sprmCIco, nearestIco(rgb));
    appendU16(grpprl, sprmCCv);
    for (const int channel : { qRed(rgb), qGreen(rgb), qBlue(rgb), 0 })
        appendU8(grpprl, quint8(channel));
    return char(grpprl.size()) + grpprl;
}

// The paragraph property records, by TextStream's paragraph property: the Normal style and
// nothing else (a zero count, then the size in words (1), then the style index); the Normal
// style centred (a count of 3: 5 bytes, the style index and sprmPJc80 with 1).
enum ParagraphProperty { kLeftParagraph = 0, kCentredParagraph = 1 };
std::vector<QByteArray> paragraphRecords()
{
    return { QByteArray("\x00\x01\x00\x00", 4), QByteArray("\x03\x00\x00\x03\x24\x01", 6) };
}

// Appends the text as UTF-16 to the stream that begins at streamStart in file, and notes
// where its character runs and paragraphs end.
class TextStream {
public:
    TextStream(QByteArray& file, qsizetype streamStart, const std::vector<TextAttributes>& table)
        : file_(file)
        , streamStart_(streamStart)
        , table_(table)
        , runStart_(offset())
    {
    }

    void beginRun(int attributes)
    {
        if (attributes == attributes_)
            return;
        closeRun();
        attributes_ = attributes;
    }
    void character(char16_t unit)
    {
        beginParagraphText();
        appendU16(file_, unit);
    }
    void tab()
    {
        beginParagraphText();
        appendU16(file_, 0x09);
    }
    void lineBreak()
    {
        beginParagraphText();
        appendU16(file_, 0x0B);
    }
    void paragraphBreak()
    {
        appendU16(file_, 0x0D);
        paragraphRuns_.push_back({ offset(), paragraph_ });
        paragraphText_ = false;
        paragraph_ = kLeftParagraph;
    }

    // The document ends with a paragraph mark of its own.
    void finish()
    {
        if (attributes_ < 0)
            attributes_ = 0;
        paragraphBreak();
        closeRun();
    }

    const std::vector<PropertyRun>& characterRuns() const { return characterRuns_; }
    const std::vector<PropertyRun>& paragraphRuns() const { return paragraphRuns_; }

private:
    quint32 offset() const { return quint32(file_.size() - streamStart_); }
    void beginParagraphText()
    {
        if (paragraphText_)
            return;
        paragraphText_ = true;
        paragraph_ = table_[size_t(attributes_)].centred ? kCentredParagraph : kLeftParagraph;
    }
    void closeRun()
    {
        if (offset() == runStart_)
            return;
        if (!characterRuns_.empty() && characterRuns_.back().property == attributes_)
            characterRuns_.back().end = offset();
        else
            characterRuns_.push_back({ offset(), attributes_ });
        runStart_ = offset();
    }

    QByteArray& file_;
    qsizetype streamStart_;
    const std::vector<TextAttributes>& table_;
    quint32 runStart_;
    int attributes_ = -1;
    bool paragraphText_ = false;
    int paragraph_ = kLeftParagraph;
    std::vector<PropertyRun> characterRuns_;
    std::vector<PropertyRun> paragraphRuns_;
};

// Where each structure of the table stream lies, by its index among the FIB's pairs.
enum FibPair {
    fibStshfOrig = 0,
    fibStshf = 1,
    fibPlcfSed = 6,
    fibPlcfBteChpx = 12,
    fibPlcfBtePapx = 13,
    fibSttbfFfn = 15,
    fibDop = 31,
    fibClx = 33,
    kFibPairs = 93,
};

// The table stream's structures, each noted in the FIB (at fibStart in file) where it lies.
class TableStream {
public:
    TableStream(QByteArray& file, qsizetype fibStart)
        : file_(file)
        , fibStart_(fibStart)
    {
    }

    void add(FibPair pair, const QByteArray& bytes)
    {
        storeU32(file_, offsetOf(pair), quint32(stream_.size()));
        storeU32(file_, offsetOf(pair) + 4, quint32(bytes.size()));
        stream_.append(bytes);
    }
    void sameAs(FibPair pair, FibPair stored)
    {
        std::memcpy(file_.data() + offsetOf(pair), file_.constData() + offsetOf(stored), 8);
    }
    const QByteArray& bytes() const { return stream_; }

private:
    qsizetype offsetOf(FibPair pair) const { return fibStart_ + 0x9A + qsizetype(pair) * 8; }

    QByteArray& file_;
    qsizetype fibStart_;
    QByteArray stream_;
};

// The file information block of Word 97; the caller fills in the sizes and the pairs.
QByteArray fibHeader()
{
    QByteArray fib(kFibSize, '\0');
    storeU16(fib, 0x00, 0xA5EC); // identifier
    storeU16(fib, 0x02, 0x00C1); // Word 97
    storeU16(fib, 0x06, 0x0409); // language
    constexpr quint16 fWhichTblStm = 0x0200, fExtChar = 0x1000;
    storeU16(fib, 0x0A, fWhichTblStm | fExtChar);
    storeU16(fib, 0x0C, 0x00BF); // readable by
    storeU16(fib, 0x20, 14); // 16-bit values that follow
    storeU16(fib, 0x3E, 22); // 32-bit values that follow
    storeU16(fib, 0x98, kFibPairs);
    return fib;
}

// Room for the whole file, so that growing never copies it: the text and its final mark,
// property pages that hold at worst 12 runs or 29 paragraphs each, the table stream (mostly
// the pages' bin tables) and the compound file's sector tables.
qsizetype fileCapacity(const AttributedText& text)
{
    const QString& string = text.string();
    const qsizetype paragraphs
        = string.count(u'\r') + string.count(u'\n') + string.count(QChar(0x2029)) + 1;
    const qsizetype pages = qsizetype(text.runs().size() + 1) / 12 + paragraphs / 29 + 4;
    const qsizetype stream = kTextStart + (string.size() + 1) * 2 + pages * kPageSize;
    return stream + pages * 8 + stream / 100 + 64 * 1024;
}

} // namespace

std::optional<QByteArray> wordDocumentFromAttributedText(
    const AttributedText& text, PaperSize paper)
{
    const qsizetype mostUnits = text.string().size() + 1;
    if (mostUnits > (kLargestOffset - kTextStart) / 2)
        return std::nullopt;
    const FontList fonts = fontListOf(text);
    std::vector<QByteArray> characterRecords;
    for (size_t i = 0; i < text.attributeTable().size(); ++i)
        characterRecords.push_back(characterRecord(text.attributeTable()[i], fonts.fontOf[i]));

    CompoundFileWriter compound;
    compound.beginStream(QStringLiteral("WordDocument"));
    QByteArray& file = compound.file();
    const qsizetype start = compound.streamStart();
    file.reserve(fileCapacity(text));
    file.append(fibHeader());
    const quint32 sectionProperties = quint32(file.size() - start);
    file.append(wordSectionProperties(paper));
    file.append(start + kTextStart - file.size(), '\0');
    TextStream body(file, start, text.attributeTable());
    forEachTextUnit(text, body);
    body.finish();
    const quint32 textEnd = quint32(file.size() - start);
    const quint32 characterCount = (textEnd - kTextStart) / 2;
    file.append((kPageSize - textEnd % kPageSize) % kPageSize, '\0');
    const BinTable characterBins = appendPropertyPages(file, start, PropertyPageKind::Character,
        kTextStart, body.characterRuns(), characterRecords);
    const BinTable paragraphBins = appendPropertyPages(file, start, PropertyPageKind::Paragraph,
        kTextStart, body.paragraphRuns(), paragraphRecords());

    storeU32(file, start + 0x18, kTextStart); // first and last text offsets, for old readers
    storeU32(file, start + 0x1C, textEnd);
    storeU32(file, start + 0x40, quint32(file.size() - start)); // bytes that have meaning
    storeU32(file, start + 0x4C, characterCount); // characters of the main text

    TableStream table(file, start);
    table.add(fibStshf, wordStylesheet());
    table.sameAs(fibStshfOrig, fibStshf); // the stylesheet as first saved
    table.add(fibPlcfBteChpx, characterBins.bytes());
    table.add(fibPlcfBtePapx, paragraphBins.bytes());
    table.add(fibSttbfFfn, wordFontTable(fonts.families));
    table.add(fibPlcfSed, wordSectionTable(characterCount, sectionProperties));
    table.add(fibClx, wordPieceTable(characterCount, kTextStart));
    table.add(fibDop, wordDocumentProperties());
    compound.beginStream(QStringLiteral("1Table"));
    compound.file().append(table.bytes());
    return compound.finish(kWordDocumentClass);
}

} // namespace appkit
