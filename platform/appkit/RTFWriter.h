#pragma once

// Attributed text as Rich Text (RTF 1.x): a font table, a colour table, and the text with its
// fonts, sizes, bold, italic, colours, tabs and paragraphs. Every character outside printable
// ASCII is written as a Unicode escape, so the file itself is plain ASCII.

#include "platform/appkit/AttributedText.h"
#include "platform/appkit/WriterInput.h"

#include <QByteArray>

namespace appkit {

// Grows with the text only: one pass, appended once.
QByteArray RTFFromAttributedText(const AttributedText& text, PaperSize paper);

} // namespace appkit
