/*
 * Turns attributed text into one RTF group held in a byte array. The font and colour tables are
 * built first, because the header lists them and the body refers to their entries by number. The
 * shared text walker then drives Body, which remembers the formatting last written and adds
 * control words only for differences. An attribute's index in the text's table also selects its
 * font and colour entries, so these lists must keep the same order.
 */
#include "platform/appkit/RTFWriter.h"

#include "platform/appkit/WriterInput.h"

#include <QHash>

#include <charconv>

namespace appkit {

namespace {

void appendNumber(QByteArray& out, int value)
{
    // Room for the longest 32-bit value: a sign and ten digits. to_chars adds no terminating zero,
    // so the length comes from the end pointer.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendControl(QByteArray& out, const char* word, int value)
{
    out.append(word);
    appendNumber(out, value);
}

// \uN takes a signed 16-bit N; the "?" after it (\uc1) is what readers without Unicode show.
// It is written as \'3f: some readers take a plain "?" and the letters after it for one word
// and drop them.
void appendCharacter(QByteArray& out, char16_t unit)
{
    if (unit >= 0x20 && unit < 0x7F) {
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            out.append('\\');
        out.append(char(unit));
        return;
    }
    appendControl(out, "\\u", int(qint16(unit)));
    out.append("\\'3f");
}

// A ";" would end the name in the font table.
void appendFontName(QByteArray& out, const QString& family)
{
    for (const QChar c : family) {
        if (c != u';' && c.unicode() >= 0x20)
            appendCharacter(out, c.unicode());
    }
}

struct ColorTable {
    std::vector<QRgb> colors;
    std::vector<int> colorOf; // per attribute: its entry, counted from 1 (0 is the reader's own)
};

// Equal colours share an entry. Attributes coloured black, red, black give two colours and the
// entries 1, 2, 1.
ColorTable colorTableOf(const AttributedText& text)
{
    ColorTable table;
    QHash<QRgb, int> indexOf;
    for (const TextAttributes& attributes : text.attributeTable()) {
        const QRgb rgb = opaqueRgb(attributes.foregroundColor);
        auto found = indexOf.constFind(rgb);
        if (found == indexOf.constEnd()) {
            table.colors.push_back(rgb);
            // The size after the push is the new entry's number counted from 1.
            found = indexOf.insert(rgb, int(table.colors.size()));
        }
        table.colorOf.push_back(found.value());
    }
    return table;
}

void appendHeader(QByteArray& out, const FontList& fonts, const ColorTable& colors, PaperSize paper)
{
    out.append("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deftab560\n{\\fonttbl");
    for (int i = 0; i < fonts.families.size(); ++i) {
        appendControl(out, "{\\f", i);
        out.append("\\fnil\\fcharset0 ");
        appendFontName(out, fonts.families[i]);
        out.append(";}");
    }
    // The lone ";" is the empty entry 0, which moves the first real colour to 1, as colorOf
    // expects.
    out.append("}\n{\\colortbl;");
    for (const QRgb rgb : colors.colors) {
        appendControl(out, "\\red", qRed(rgb));
        appendControl(out, "\\green", qGreen(rgb));
        appendControl(out, "\\blue", qBlue(rgb));
        out.append(';');
    }
    out.append("}\n");
    appendControl(out, "\\paperw", paper.width);
    appendControl(out, "\\paperh", paper.height);
    // No space ends this control word, so a letter or digit must not follow directly. The first
    // run begins with a backslash, and an empty text with the closing brace.
    out.append("\n\\pard\\plain");
}

// Writes only the attributes that change from one run to the next.
class Body {
public:
    Body(QByteArray& out, const AttributedText& text, const FontList& fonts,
        const ColorTable& colors)
        : out_(out)
        , table_(text.attributeTable())
        , fonts_(fonts)
        , colors_(colors)
    {
    }

    void beginRun(int index)
    {
        attributes_ = index;
        const TextAttributes& attributes = table_[size_t(index)];
        const qsizetype before = out_.size();
        change(font_, fonts_.fontOf[size_t(index)], "\\f");
        change(halfPoints_, halfPointSize(attributes), "\\fs");
        toggle(bold_, attributes.bold, "\\b");
        toggle(italic_, attributes.italic, "\\i");
        change(color_, colors_.colorOf[size_t(index)], "\\cf");
        // The space ends the last control word and is swallowed by the reader. When nothing
        // changed it would show up as text, so it is left out.
        if (out_.size() != before)
            out_.append(' ');
    }
    void character(char16_t unit)
    {
        beginParagraphText();
        appendCharacter(out_, unit);
    }
    void tab()
    {
        beginParagraphText();
        out_.append("\\tab ");
    }
    // An empty paragraph writes no alignment of its own and takes the one in force.
    void paragraphBreak()
    {
        out_.append("\\par\n");
        paragraphText_ = false;
    }
    void lineBreak()
    {
        beginParagraphText();
        out_.append("\\line ");
    }

private:
    void change(int& current, int wanted, const char* word)
    {
        if (current != wanted)
            appendControl(out_, word, wanted);
        current = wanted;
    }
    // Off is the word with a 0 after it: \b starts bold and \b0 ends it.
    void toggle(int& current, bool on, const char* word)
    {
        if (current != int(on)) {
            out_.append(word);
            if (!on)
                out_.append('0');
        }
        current = int(on);
    }

    QByteArray& out_;
    // The alignment stays until another paragraph changes it; left is the default, given back
    // by \pard, which readers that ignore \ql (unrtf) also take.
    void beginParagraphText()
    {
        if (paragraphText_)
            return;
        paragraphText_ = true;
        // The run current at the paragraph's first character, tab or line break decides; later
        // runs in the same paragraph can't change its alignment.
        const bool centred = table_[size_t(attributes_)].centred;
        if (centred != centred_)
            out_.append(centred ? "\\qc " : "\\pard ");
        centred_ = centred;
    }

    const std::vector<TextAttributes>& table_;
    const FontList& fonts_;
    const ColorTable& colors_;
    // -1 means not written yet, so the first run states everything, even \b0 and \i0.
    int font_ = -1, halfPoints_ = -1, bold_ = -1, italic_ = -1, color_ = -1;
    int attributes_ = 0;
    bool paragraphText_ = false;
    bool centred_ = false;
};

} // namespace

QByteArray RTFFromAttributedText(const AttributedText& text, PaperSize paper)
{
    const FontList fonts = fontListOf(text);
    const ColorTable colors = colorTableOf(text);
    QByteArray out;
    // Only an estimate that saves regrowing: escapes take more than one byte per character, and
    // the array grows if needed.
    out.reserve(text.string().size() + qsizetype(text.runs().size()) * 12 + 512);
    appendHeader(out, fonts, colors, paper);
    Body body(out, text, fonts, colors);
    forEachTextUnit(text, body);
    // Closes the group that the header opened.
    out.append("}\n");
    return out;
}

} // namespace appkit
