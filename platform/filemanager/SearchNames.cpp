#include "platform/filemanager/SearchNames.h"

#include <algorithm>

namespace filemanager {

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

QString foldForSearch(const QString& text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_D);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

FoldedName::FoldedName(const QString& text)
    : folded_(foldForSearch(text))
{
    const QByteArray utf8 = folded_.toUtf8();
    ascii_ = isAscii({ utf8.constData(), std::size_t(utf8.size()) });
    if (ascii_)
        asciiFolded_ = utf8.toStdString();
}

bool FoldedName::isInName(std::string_view utf8Name) const
{
    if (folded_.isEmpty())
        return true;
    if (!isAscii(utf8Name))
        return foldForSearch(QString::fromUtf8(utf8Name.data(), qsizetype(utf8Name.size())))
            .contains(folded_);
    if (!ascii_)
        return false; // a folded non-ASCII text is in no ASCII name
    const auto found = std::search(utf8Name.begin(), utf8Name.end(), asciiFolded_.begin(),
        asciiFolded_.end(), [](char n, char t) { return asciiLower(n) == t; });
    return found != utf8Name.end();
}

} // namespace filemanager
