/*
 * Proposes the export's file name for a format and writes the text report, first converting it to
 * bytes in memory and then writing those to the path, so a failed conversion never touches the
 * file.
 */
#include "browser/tools/openexport/PictureListExport.h"

#include "platform/appkit/DataFile.h"
#include "platform/appkit/TextDocumentData.h"

QString ExportFileNameForFormat(const QString& fileName, qint64 format)
{
    if (fileName.isEmpty())
        return fileName;
    const QString extension = format == kExportPDF ? QStringLiteral(".pdf")
        : format == kExportWordDocument            ? QStringLiteral(".doc")
                                                   : QStringLiteral(".rtf");
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar.pdf" for PDF, while ".list" has its
    // dot at 0 and becomes ".list.pdf".
    return (dot > 0 ? fileName.left(dot) : fileName) + extension;
}

TextReportWrite WriteTextReport(
    const appkit::AttributedText& report, qint64 format, const QString& path)
{
    TextReportWrite result;
    const std::optional<QByteArray> data = appkit::dataFromAttributedText(report,
        format == kExportWordDocument ? appkit::NSDocFormatTextDocumentType
                                      : appkit::NSRTFTextDocumentType,
        &result.error);
    if (!data) {
        result.outcome = TextReportWrite::Outcome::NoData;
        return result;
    }
    // On success the outcome keeps its initial value, Written.
    if (!appkit::writeToFileAtomically(*data, path, &result.reason))
        result.outcome = TextReportWrite::Outcome::WriteFailed;
    return result;
}
