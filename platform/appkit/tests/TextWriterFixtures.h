#pragma once

// What the text writer tests share: a report in the shape of the picture list, and the
// independent readers that read the written files back.

#include "platform/appkit/AttributedText.h"
#include "platform/appkit/WriterInput.h"
#include "tests/support/DocumentReaders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QTextDocument;
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace textwriters {

inline constexpr appkit::PaperSize kLetter { 12240, 15840 };
inline constexpr appkit::PaperSize kA5 { 8391, 11906 };

inline const QColor kRed = QColor(255, 0, 0);
inline const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);

// A heading, a header line and rows of cells (name, status, path) in 9-point DejaVu Sans:
// every third row OK (plain), Missing (red, bold) or Modified (brown, bold); CR ends every
// line, as in the picture list. The names carry non-ASCII text, an emoji and RTF's own
// characters.
appkit::AttributedText sampleReport(int rows);

// The status text of row i of the sample report.
QString sampleStatus(int row);

// What the sample report's rows look like in a document read from HTML: names in 9-point
// DejaVu Sans, statuses bold and coloured as they were written, the heading in the default
// font.
void expectSampleAttributes(const QTextDocument& document, int rows);

// The lines with their white space runs made one space, for readers that show a tab as
// spaces.
QStringList wordsByLine(const QString& text);

// The readers and the samples folder every document-writing test uses.
using testsupport::decodeUnits;
using testsupport::linesOf;
using testsupport::readerOutput;
using testsupport::samplesFolder;

} // namespace textwriters
