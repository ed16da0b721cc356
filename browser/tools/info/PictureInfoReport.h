#pragma once

// The export of one picture's information: what the information table last showed for it,
// as Rich Text the user names. The heading with its name, a credit line, the date, the full
// path, then each open section's title and rows, the EPS rows with the names they list.
// CR is the only line break; the text carries no attributes.

#include "browser/core/picinfo.h"
#include "browser/tools/info/PictureInfoRows.h"

#include <QString>

#include <optional>
#include <span>

inline constexpr char kImageInfoFileName[] = "Image Info.rtf";
inline constexpr char kImageInfoDataAlert[] = "Error creating image info data for export.";
inline constexpr char kImageInfoDataMessage[] = "Error %1.";
inline constexpr char kImageInfoSaveAlert[] = "Error saving the image info.";

// date is the date and time text of the export; credit its credit line.
QString PictureInfoReportText(const picinfo& record, std::span<const PictureInfoRow> rows,
    const QString& date, const QString& credit);

// An alert the writing ended in: its message and informative text.
struct ReportAlert {
    QString message;
    QString informativeText;

    bool operator==(const ReportAlert&) const = default;
};

// Writes the text as Rich Text to the path, atomically; nothing when it was written.
std::optional<ReportAlert> WritePictureInfoReport(const QString& text, const QString& path);
