#pragma once

// The picture list as a text report: a title with the document's name, a credit line, the
// export date, a header line with the titles of the list's columns (those showing a thumbnail
// or nothing left out) and one line per displayed picture with the list's cells of those
// columns. Every column, in the header too, ends with a TAB; the header is followed by two CRs
// and every picture line by three. Only the cells carry attributes, those the list gives an
// unselected row.

#include "browser/core/ColumnOptions.h"
#include "browser/core/picinfo.h"
#include "browser/views/ListCells.h"
#include "platform/appkit/AttributedText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <span>
#include <vector>

struct PictureListReportInput {
    QString documentName;
    QString creditLine;
    QString dateText; // formattedDate
    ListColumnOptions columnOptions {};
    std::span<const picinfo> displayRecords;
    qint64 listViewRowSize = 0; // the cells' font size follows it
    CellContext cellContext;
    QString cellFontFamily; // the system font the list draws in
};

// The columns the report shows, in list order: those not showing a thumbnail or nothing.
std::vector<qint64> ReportColumns(const ListColumnOptions& columnOptions);

appkit::AttributedText PictureListReport(const PictureListReportInput& input);

// The date in the locale's medium date style (the month abbreviated, no weekday) and short
// time style; "Unknown" for an invalid date.
QString formattedDate(const QDateTime& date, const QLocale& locale = QLocale());
