/*
 * Builds the picture list's text report from input gathered beforehand, reading no view or
 * document itself. The columns are chosen once and used for both the header and the picture lines,
 * which keeps their tabs aligned. Cell texts come from the same cellFor function for each record,
 * and formattedDate prepares the date text that the caller puts into the input.
 */
#include "browser/tools/openexport/PictureListReport.h"

#include <QRegularExpression>

namespace {

appkit::TextAttributes attributesOf(const CellContent& cell, const QString& fontFamily)
{
    appkit::TextAttributes attributes;
    attributes.fontFamily = fontFamily;
    attributes.pointSize = cell.fontPointSize;
    attributes.bold = cell.bold;
    // A cell without a valid colour leaves the foreground unset instead of storing an invalid one.
    if (cell.textColor.isValid())
        attributes.foregroundColor = cell.textColor;
    return attributes;
}

// The locale's long date format without the weekday and with the month's short name: the
// medium style the locale data lacks.
QString mediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Matches the weekday and the separators after it, up to the next date field or quote, so
    // quoted literal text keeps both its quotes. "dddd, d MMMM yyyy" loses "dddd, " and ends as "d
    // MMM yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMyY']*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

} // namespace

std::vector<qint64> ReportColumns(const ListColumnOptions& columnOptions)
{
    std::vector<qint64> columns;
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        // The result holds column positions, not options, so callers look the option up again by
        // position.
        const qint64 option = columnOptions[std::size_t(column)];
        if (option != columnOption::Thumbnail && option != columnOption::None)
            columns.push_back(column);
    }
    return columns;
}

appkit::AttributedText PictureListReport(const PictureListReportInput& input)
{
    appkit::AttributedText report;
    report.append(QStringLiteral("Picture List for Document: ") + input.documentName);
    report.append(u"\r\r");
    report.append(input.creditLine);
    report.append(u"\r\r");
    report.append(QStringLiteral("Date: %1\r\r\r").arg(input.dateText));

    const std::vector<qint64> columns = ReportColumns(input.columnOptions);
    for (const qint64 column : columns) {
        report.append(ColumnTitleForOption(input.columnOptions[std::size_t(column)]));
        report.append(u"\t");
    }
    report.append(u"\r\r");

    for (const picinfo& record : input.displayRecords) {
        for (const qint64 column : columns) {
            // A selected row's cells are white on the list's highlight: the report has none.
            const CellContent cell = cellFor(record, input.columnOptions[std::size_t(column)],
                input.listViewRowSize, false, input.cellContext);
            if (cell.kind == CellKind::Text)
                report.append(cell.text, attributesOf(cell, input.cellFontFamily));
            // Written for cells without text too; otherwise the later cells of that line would
            // move one column to the left.
            report.append(u"\t");
        }
        report.append(u"\r\r\r");
    }
    return report;
}

QString formattedDate(const QDateTime& date, const QLocale& locale)
{
    if (!date.isValid())
        return QStringLiteral("Unknown");
    const QString text = locale.toString(date.date(), mediumDateFormat(locale))
        + QStringLiteral(", ") + locale.toString(date.time(), QLocale::ShortFormat);
    return text.trimmed().isEmpty() ? QStringLiteral("Unknown") : text;
}
