#pragma once

// The structures of a Word 97 document's table stream that do not depend on the character
// and paragraph runs: stylesheet, font table, section table, piece table and document
// properties, each as stored.

#include <QByteArray>
#include <QStringList>

namespace appkit {

// The Normal paragraph style (font 0, 12 points) in the 15 places Word keeps for its fixed
// styles.
QByteArray wordStylesheet();

// The fonts by index; names are cut to the 31 characters Word keeps.
QByteArray wordFontTable(const QStringList& families);

// One section over the whole text, with the reader's default page.
QByteArray wordSectionTable(quint32 characterCount);

// One piece: characterCount UTF-16 units from textStart in the WordDocument stream.
QByteArray wordPieceTable(quint32 characterCount, quint32 textStart);

// Defaults but for the interval of the default tab stops (28 points) and 100 % zoom.
QByteArray wordDocumentProperties();

} // namespace appkit
