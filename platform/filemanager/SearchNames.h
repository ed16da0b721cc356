#pragma once

// The name comparison of the searches that ignore letter case and accents: "CAFÉ_1.tif"
// and "menu-cafe.psd" hold "cafe", "caffe.jpg" does not.

#include <QString>

#include <string>
#include <string_view>

namespace filemanager {

// The text decomposed, without its combining marks, case-folded.
QString foldForSearch(const QString& text);

class FoldedName {
public:
    explicit FoldedName(const QString& text);

    // True when the name (UTF-8, as the file system holds it) holds the text, letter case and
    // accents ignored; every name holds the empty text.
    bool isInName(std::string_view utf8Name) const;

private:
    bool isInForeignName(std::string_view utf8Name) const;
    bool isInNameFoldedWhole(std::string_view utf8Name) const;

    QString folded_;
    std::string asciiFolded_; // the folded text when it is ASCII, for ASCII names
    bool ascii_ = false;
};

} // namespace filemanager
