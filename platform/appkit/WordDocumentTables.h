#pragma once

// The structures of a Word 97 document that do not depend on the character and paragraph
// runs: stylesheet, font table, section table and properties, piece table and document
// properties, each as stored.

#include "platform/appkit/WriterInput.h"

#include <QByteArray>
#include <QStringList>

namespace appkit {

// The Normal paragraph style (font 0, 12 points) in the 15 places Word keeps for its fixed
// styles.
QByteArray wordStylesheet();

// The fonts by index; names are cut to the 31 characters Word keeps.
QByteArray wordFontTable(const QStringList& families);

// The section properties (stored in the WordDocument stream): the page size.
QByteArray wordSectionProperties(PaperSize paper);

// One section over the whole text, with the properties at sectionProperties in the
// WordDocument stream.
QByteArray wordSectionTable(quint32 characterCount, quint32 sectionProperties);

// One piece: characterCount UTF-16 units from textStart in the WordDocument stream.
QByteArray wordPieceTable(quint32 characterCount, quint32 textStart);

// Defaults but for the interval of the default tab stops (28 points) and 100 % zoom.
QByteArray wordDocumentProperties();

} // namespace appkit
