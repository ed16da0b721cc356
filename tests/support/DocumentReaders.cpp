/*
 * Runs outside programs on documents and turns their output into values tests can compare. Nothing
 * here reports a failure itself: the readers answer with an empty optional, and the test decides
 * what that means.
 */
#include "tests/support/DocumentReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

namespace {

QString buildFolder(const QString& name)
{
    // Taken from the test program's folder, not the current one, so a QCoreApplication must exist.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + name;
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

} // namespace

std::optional<QByteArray> readerOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to two minutes. The wait also fails if the program could not be started.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

std::optional<PDFInfo> pdfInfo(const QString& path)
{
    const std::optional<QByteArray> out = readerOutput(QStringLiteral("pdfinfo"), { path });
    if (!out)
        return std::nullopt;
    const QString text = QString::fromUtf8(*out);
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    if (!pages.hasMatch() || !size.hasMatch())
        return std::nullopt;
    return PDFInfo { pages.captured(1).toInt(),
        QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) };
}

// Joins surrogates that were written apart: ED A0 BD ED B8 80 gives D83D and DE00, together
// U+1F600. QString::fromUtf8 alone would refuse both halves.
QString decodeUnits(const QByteArray& output)
{
    QString text;
    for (qsizetype i = 0; i < output.size();) {
        const uchar lead = uchar(output[i]);
        // The lead byte tells the length of the sequence.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 3 && i + 2 < output.size()) {
            // Three bytes hold one UTF-16 unit, a surrogate as well.
            text.append(QChar(char16_t((lead & 0x0F) << 12 | (uchar(output[i + 1]) & 0x3F) << 6
                | (uchar(output[i + 2]) & 0x3F))));
        } else {
            text.append(QString::fromUtf8(output.mid(i, length)));
        }
        i += length;
    }
    return text;
}

QStringList linesOf(const QString& text, bool dropEmpty)
{
    QStringList lines;
    // "\r\n" is tried first, or it would count as two line ends.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        // Trimmed before the test for emptiness, so a line of blanks counts as empty.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (!dropEmpty || !line.isEmpty())
            lines.append(line);
    }
    while (!lines.isEmpty() && lines.front().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString samplesFolder()
{
    return buildFolder(QStringLiteral("samples"));
}

QString screenshotsFolder()
{
    return buildFolder(QStringLiteral("screenshots"));
}

} // namespace testsupport
