#pragma once

// Attributed text as the text writers take it: one string and, over it, runs of character
// attributes. Paragraph breaks are characters of the string (CR, LF, CR LF or U+2029), as are
// tabs (TAB) and line breaks (U+2028). Text appended without attributes has the default ones.
// A paragraph takes its alignment from the attributes of its first character.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace appkit {

// The font family of text that carries no attributes.
inline constexpr QStringView kDefaultFontFamily = u"Helvetica";

struct TextAttributes {
    QString fontFamily = kDefaultFontFamily.toString();
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    QColor foregroundColor = QColor(0, 0, 0);
    // A paragraph property: a paragraph is centred when its first character says so.
    bool centred = false;

    bool operator==(const TextAttributes&) const = default;
};

size_t qHash(const TextAttributes& attributes, size_t seed = 0);

class AttributedText {
public:
    struct Run {
        qsizetype end; // one past the run's last UTF-16 unit in string()
        int attributes; // index into attributeTable()
    };

    AttributedText();

    void append(QStringView text);
    void append(QStringView text, const TextAttributes& attributes);

    const QString& string() const { return string_; }
    // Contiguous runs from the start of the string; an empty text has none.
    const std::vector<Run>& runs() const { return runs_; }
    // The distinct attributes, in the order of their first use; entry 0 is the default.
    const std::vector<TextAttributes>& attributeTable() const { return attributeTable_; }

private:
    int indexOf(const TextAttributes& attributes);
    void appendRun(QStringView text, int index);

    QString string_;
    std::vector<Run> runs_;
    std::vector<TextAttributes> attributeTable_;
    QHash<TextAttributes, int> attributeIndex_;
};

} // namespace appkit
