#pragma once

// The 512-byte property pages of a Word binary document (FKPs) and the bin table that finds
// them: each page maps runs of the text, by file offset, to property records placed at the
// page's end. Character pages hold up to 101 runs, paragraph pages up to 29 paragraphs; runs
// that share a record on a page share its bytes.

#include <QByteArray>

#include <vector>

namespace appkit {

struct PropertyRun {
    quint32 end; // file offset one past the run's last text byte
    int property; // index into the records
};

enum class PropertyPageKind { Character, Paragraph };

// The bin table (PlcBte): the first file offset of each page and, last, the end of the text;
// the page numbers (file offset / 512) in the stream.
struct BinTable {
    std::vector<quint32> offsets;
    std::vector<quint32> pages;

    QByteArray bytes() const;
};

// Appends the pages for the runs, which follow each other from textStart, to the stream that
// begins at streamStart in file and is a whole number of pages long so far; records are the
// whole property records as stored (a character record with its count byte, a paragraph
// record with its count and style).
BinTable appendPropertyPages(QByteArray& file, qsizetype streamStart, PropertyPageKind kind,
    quint32 textStart, const std::vector<PropertyRun>& runs,
    const std::vector<QByteArray>& records);

} // namespace appkit
