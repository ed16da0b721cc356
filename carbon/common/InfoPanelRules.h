#pragma once

// The information panel's rules as plain values: the colours of the status text and of the
// label swatch, the preview's rectangle for a picture's bounds, the path pop-up's rows and
// the part of the path a row stands for, and the print-status row checked for a selection.

#include "platform/carbon/QuickDraw.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace carbon {

inline constexpr RGBColor kPanelGrey { 15934, 15934, 15934 };
// The swatch of a picture that is missing or has no disk file.
inline constexpr RGBColor kNoFileSwatch = kPanelGrey;

// Green for status 0, red for 1 (missing), yellow for any other.
RGBColor StatusColor(std::int32_t linkStatus);
// The colour of a label name; nothing for a name outside the table.
std::optional<RGBColor> FinderLabelSwatchColor(const QString& label);

// The picture's bounds fitted into the frame: its longer side takes the frame's, the other is
// scaled by the same factor (rounded) and centred. Nothing for a picture without an area.
std::optional<xtrect> FittedPreviewRect(
    const xtrect& frame, std::int32_t width, std::int32_t height);

// One row per component of a colon-separated path: row 0 the volume, the last the file.
QStringList PathPopUpRows(const QString& path);
// The path cut to a row's level (level = rows - 1 - row): up to and including the colon that
// closes component rows - level, the whole path for the last row. Nothing for a level
// outside the rows.
std::optional<QString> PathOfLevel(const QString& path, std::int32_t rows, std::int32_t level);

// The print-status row checked for the selection: 0 when every picture prints, 1 when every
// one is suppressed, -1 (none) when they are mixed or there are none.
std::int32_t CheckedPrintStatusRow(std::int32_t printing, std::int32_t suppressed);

} // namespace carbon
