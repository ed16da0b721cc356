#include "platform/appkit/WordDocumentTables.h"

#include "platform/appkit/LittleEndianBytes.h"

namespace appkit {

namespace {

constexpr quint16 kNoStyle = 0x0FFF;
constexpr quint16 kFixedStyles = 15;
constexpr qsizetype kFontNameLength = 31;
constexpr quint32 kNoProperties = 0xFFFFFFFF;

void appendLengthPrefixed(QByteArray& out, const QByteArray& upx)
{
    appendU16(out, quint16(upx.size()));
    out.append(upx);
    if (upx.size() % 2)
        out.append('\0');
}

QByteArray normalStyle()
{
    constexpr quint16 kParagraphStyle = 1;
    const QString name = QStringLiteral("Normal");
    QByteArray paragraph;
    appendU16(paragraph, 0); // its own style index
    QByteArray character;
    for (const quint16 sprm : { 0x4A4F, 0x4A50, 0x4A51 }) { // fonts: font 0
        appendU16(character, sprm);
        appendU16(character, 0);
    }
    appendU16(character, 0x4A43); // size in half points
    appendU16(character, 24);

    QByteArray tail;
    appendU16(tail, quint16(name.size()));
    for (const QChar c : name)
        appendU16(tail, c.unicode());
    appendU16(tail, 0);
    appendLengthPrefixed(tail, paragraph);
    appendLengthPrefixed(tail, character);

    constexpr qsizetype kBaseSize = 10;
    const quint16 size = quint16(kBaseSize + tail.size());
    QByteArray style;
    appendU16(style, 0); // built-in style 0, Normal
    appendU16(style, quint16(kParagraphStyle | kNoStyle << 4)); // based on none
    appendU16(style, quint16(2 | 0 << 4)); // two property records; next style Normal
    appendU16(style, size); // where the run-time data would begin: none is stored
    appendU16(style, 0);
    return style + tail;
}

} // namespace

QByteArray wordStylesheet()
{
    QByteArray out;
    appendU16(out, 18); // size of the header that follows
    appendU16(out, kFixedStyles); // styles
    appendU16(out, 10); // size of each style's fixed part
    appendU16(out, 0); // built-in names are not all written
    appendU16(out, 0x5B); // built-in styles known when saved
    appendU16(out, kFixedStyles);
    appendU16(out, 0); // version of the built-in names
    for (int script = 0; script < 3; ++script)
        appendU16(out, 0); // default fonts
    const QByteArray normal = normalStyle();
    appendU16(out, quint16(normal.size()));
    out.append(normal);
    for (quint16 style = 1; style < kFixedStyles; ++style)
        appendU16(out, 0); // an empty place
    return out;
}

QByteArray wordFontTable(const QStringList& families)
{
    QByteArray out;
    appendU16(out, quint16(families.size()));
    appendU16(out, 0); // no extra data per font
    for (const QString& family : families) {
        QString name = family.left(kFontNameLength);
        if (name.size() == kFontNameLength && name.back().isHighSurrogate())
            name.chop(1);
        QByteArray font;
        appendU8(font, 0x02 | 0x04); // variable pitch, TrueType, family unknown
        appendU16(font, 400); // weight
        appendU8(font, 0); // character set
        appendU8(font, 0); // no alternative name
        font.append(10 + 24, '\0'); // classification and signature unknown
        for (const QChar c : name)
            appendU16(font, c.unicode() ? c.unicode() : u'\uFFFD');
        appendU16(font, 0);
        appendU8(out, quint8(font.size())); // the record's size less this byte
        out.append(font);
    }
    return out;
}

QByteArray wordSectionProperties(PaperSize paper)
{
    QByteArray grpprl;
    appendU16(grpprl, 0xB01F); // page width
    appendU16(grpprl, quint16(paper.width));
    appendU16(grpprl, 0xB020); // page height
    appendU16(grpprl, quint16(paper.height));
    QByteArray out;
    appendU16(out, quint16(grpprl.size()));
    return out + grpprl;
}

QByteArray wordSectionTable(quint32 characterCount, quint32 sectionProperties)
{
    QByteArray out;
    appendU32(out, 0);
    appendU32(out, characterCount);
    appendU16(out, 0);
    appendU32(out, sectionProperties);
    appendU16(out, 0);
    appendU32(out, kNoProperties); // no printer settings
    return out;
}

QByteArray wordPieceTable(quint32 characterCount, quint32 textStart)
{
    QByteArray pieces;
    appendU32(pieces, 0);
    appendU32(pieces, characterCount);
    appendU16(pieces, 0);
    appendU32(pieces, textStart); // not compressed: UTF-16
    appendU16(pieces, 0); // no property modifier
    QByteArray out;
    appendU8(out, 0x02);
    appendU32(out, quint32(pieces.size()));
    return out + pieces;
}

QByteArray wordDocumentProperties()
{
    QByteArray out(500, '\0');
    storeU16(out, 0x02, 1 << 2); // footnotes numbered from 1
    storeU16(out, 0x0A, 560); // default tab interval in twips
    storeU16(out, 0x34, 1 << 2); // endnotes numbered from 1
    storeU16(out, 0x52, 100 << 3); // zoom percent
    return out;
}

} // namespace appkit
