#pragma once

// What tests that write documents share: the independent programs that read them back, and
// the folder the files for eyes go to.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// The program's standard output, or nothing when it cannot be run or fails.
std::optional<QByteArray> readerOutput(const QString& program, const QStringList& arguments);

// What pdfinfo reads of a PDF: its page count and the first page's size in points.
struct PDFInfo {
    int pages = 0;
    QSizeF pageSize;
};
std::optional<PDFInfo> pdfInfo(const QString& path);

// The text of a reader that writes each UTF-16 unit as UTF-8 on its own (surrogates too).
QString decodeUnits(const QByteArray& output);

// The lines of the text without trailing white space; empty lines dropped when asked, and
// empty lines at either end always.
QStringList linesOf(const QString& text, bool dropEmpty);

// Where the tests put sample files for people to look at: build/samples, made when missing.
QString samplesFolder();
// Where they put screenshots: build/screenshots, made when missing.
QString screenshotsFolder();

} // namespace testsupport
