#pragma once

// The export's settings as the panel stores them, the file name each format proposes, and the
// writing of the text report.

#include "platform/appkit/AttributedText.h"

#include <QString>

// "exportFormat"
inline constexpr qint64 kExportRichText = 0;
inline constexpr qint64 kExportWordDocument = 1;
inline constexpr qint64 kExportPDF = 2;

inline const QString kNoPictureListAlert = QStringLiteral("There's no picture list to export.");
inline const QString kNoExportDataAlert
    = QStringLiteral("Error creating picture list data for export.");
inline const QString kExportSaveErrorAlert = QStringLiteral("Error saving the picture list.");
inline const QString kExportOpenErrorAlert
    = QStringLiteral("The picture list was saved, but it could not be opened.");

// The name with its last extension replaced by the format's (".pdf", ".doc", else ".rtf");
// a name without one gets it appended. An empty name stays empty.
QString ExportFileNameForFormat(const QString& fileName, qint64 format);

struct TextReportWrite {
    enum class Outcome { Written, NoData, WriteFailed };
    Outcome outcome = Outcome::Written;
    qint64 error = 0; // of NoData, for "Error %li."
    QString reason; // of WriteFailed
};

// The report converted to Rich Text (format 0) or a Word document (format 1) and written
// atomically to the path: a failure leaves a file already there as it was.
TextReportWrite WriteTextReport(
    const appkit::AttributedText& report, qint64 format, const QString& path);
