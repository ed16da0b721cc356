#pragma once

// What every text writer reads from attributed text, so that the formats agree.

#include "platform/appkit/AttributedText.h"

#include <QChar>
#include <QStringList>

#include <vector>

namespace appkit {

// The page the document is laid out on, in twips (1/20 point).
struct PaperSize {
    int width;
    int height;
};

// The font families of the attribute table in the order of their first use (an empty family
// is the default one); fontOf[i] is the index of attribute i's family in that list.
struct FontList {
    QStringList families;
    std::vector<int> fontOf;
};
FontList fontListOf(const AttributedText& text);

// The font size in half points, as both formats store it, within what readers accept.
int halfPointSize(const TextAttributes& attributes);

// The colour as 8-bit red, green and blue, without alpha.
QRgb opaqueRgb(const QColor& color);

// CR, LF, CR LF and U+2029 end a paragraph, U+2028 ends a line, TAB is a tab. The other
// control characters, which the formats would take for structure (fields, cells, objects) or
// readers for the end of a string, become U+FFFD, and so do the noncharacters (U+FDD0 to
// U+FDEF and the last two code points of every plane, at which readers stop) and surrogates
// without their other half.

// A code point that no document may hold as text.
constexpr bool isNoncharacter(char32_t code)
{
    return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

// The visitor has beginRun(int attributes), character(char16_t unit), tab(),
// paragraphBreak() and lineBreak(). Characters come as UTF-16 units, a surrogate pair as its
// two halves.
template <typename Visitor> void forEachTextUnit(const AttributedText& text, Visitor& visitor)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.string().utf16());
    qsizetype start = 0;
    for (const AttributedText::Run& run : text.runs()) {
        visitor.beginRun(run.attributes);
        for (qsizetype i = start; i < run.end; ++i) {
            const char16_t unit = units[i];
            switch (unit) {
            case u'\t':
                visitor.tab();
                break;
            case u'\n':
                if (i == 0 || units[i - 1] != u'\r')
                    visitor.paragraphBreak();
                break;
            case u'\r':
            case u'\u2029':
                visitor.paragraphBreak();
                break;
            case u'\u2028':
                visitor.lineBreak();
                break;
            default:
                if (QChar::isHighSurrogate(unit) && i + 1 < run.end
                    && QChar::isLowSurrogate(units[i + 1])) {
                    ++i;
                    if (isNoncharacter(QChar::surrogateToUcs4(unit, units[i]))) {
                        visitor.character(u'\uFFFD');
                    } else {
                        visitor.character(unit);
                        visitor.character(units[i]);
                    }
                } else if (unit < 0x20 || QChar::isSurrogate(unit) || isNoncharacter(unit)) {
                    visitor.character(u'\uFFFD');
                } else {
                    visitor.character(unit);
                }
            }
        }
        start = run.end;
    }
}

} // namespace appkit
