/*
 * Builds the export text from rows that are already made, then converts it to Rich Text and writes
 * it. The rows decide the content: a closed section contributes nothing, because its title is
 * skipped here and its value rows were never built. Failures come back as a ReportAlert for the
 * caller to show.
 */
#include "browser/tools/info/PictureInfoReport.h"

#include "platform/appkit/DataFile.h"
#include "platform/appkit/TextDocumentData.h"

#include <QStringList>

namespace {

constexpr QChar kCR = u'\r';

// The EPS row's names, each in straight double quotes, when its list was read.
QString namesOf(const PictureInfoRow& row, const picinfo& record)
{
    const QStringList* names = EPSListOf(row.type, record);
    if (!names)
        return {};
    QStringList quoted;
    for (const QString& name : *names)
        quoted.append(u'"' + name + u'"');
    // The leading space parts the names from the count that ends the row's text, as in: 2 "A",
    // "B". A list that was read but is empty adds just that space.
    return u' ' + quoted.join(QStringLiteral(", "));
}

} // namespace

QString PictureInfoReportText(const picinfo& record, std::span<const PictureInfoRow> rows,
    const QString& date, const QString& credit)
{
    QString text = QStringLiteral("Image info for \"") + record.name + u'"';
    text += QString(2, kCR) + credit + QString(2, kCR);
    text += QStringLiteral("Date: ") + date + QString(2, kCR);
    text += QStringLiteral("Full path: ") + record.posixPath + QString(2, kCR);
    for (const PictureInfoRow& row : rows) {
        switch (row.type) {
        case InfoRowType::Title:
            if (row.titleIsOpen)
                text += kCR + row.text + QString(2, kCR);
            break;
        case InfoRowType::Spacer:
            break;
        default:
            // The row's text goes in with its tabs, label and value as the table has them.
            text += row.text + namesOf(row, record) + QString(2, kCR);
            break;
        }
    }
    return text;
}

std::optional<ReportAlert> WritePictureInfoReport(const QString& text, const QString& path)
{
    appkit::AttributedText attributed;
    attributed.append(text);
    qint64 error = 0;
    const std::optional<QByteArray> data
        = appkit::dataFromAttributedText(attributed, appkit::NSRTFTextDocumentType, &error);
    // Returning here leaves the path untouched, since nothing has been written yet.
    if (!data)
        return ReportAlert { QLatin1String(kImageInfoDataAlert),
            QString::fromLatin1(kImageInfoDataMessage).arg(error) };
    QString reason;
    if (!appkit::writeToFileAtomically(*data, path, &reason))
        return ReportAlert { QLatin1String(kImageInfoSaveAlert), reason };
    return std::nullopt;
}
