#pragma once

// Attributed text as a Word 97-2003 binary document (.doc): the WordDocument stream (file
// information block, the text in UTF-16, character and paragraph property pages) and the
// 1Table stream (stylesheet, font table, piece table, section table, document properties) in
// a compound file. Runs keep their font, size, bold, italic and colour; tabs, line breaks and
// paragraphs are the document's own.

#include "platform/appkit/AttributedText.h"
#include "platform/appkit/WriterInput.h"

#include <QByteArray>

#include <optional>

namespace appkit {

// The document, or nothing when the text is too long for the format (some 500 million
// characters). Grows with the text only.
std::optional<QByteArray> wordDocumentFromAttributedText(
    const AttributedText& text, PaperSize paper);

} // namespace appkit
