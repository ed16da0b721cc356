#pragma once

// The picture list's export from the open-with panel's controls (format pop-up 15, file name
// field 16, export button 21): the list as shown, in its order and columns, written as Rich
// Text or a Word document where the user saves it. The format and the name are values of the
// preference dictionary.

#include <QString>
#include <QVariant>

#include <cstdint>

namespace carbon {

namespace exportItem {
enum : std::int16_t {
    Format = 15,
    FileName = 16,
    Export = 21,
};
} // namespace exportItem

QVariant GetOpenAndExportGlobal(const QString& key);
void SetOpenAndExportGlobal(const QVariant& value, const QString& key);
std::int64_t GetOpenAndExportIntGlobal(const QString& key);
void SetOpenAndExportIntGlobal(std::int64_t value, const QString& key);
QString GetOpenAndExportStringGlobal(const QString& key);
void SetOpenAndExportStringGlobal(const QString& value, const QString& key);

// With the open-with panel current: the pop-up's rows and the stored format, a format the
// pop-up does not offer taken as Rich Text and stored back, then the name made to agree.
void OpenExportControls();
// The name's extension made the stored format's; the name shown in the field.
std::int64_t ExportFormatAction();
void HandleExportFormatSelection();
// A changed file name field's text stored.
void OpenAndExportControlTextDidChange(std::int16_t item);
void SetExportFileNameField();
void ExportButtonAction();
// Writes the list to the path in the stored format.
void savePanelDidEnd(const QString& path);

// The list as shown: its non-thumbnail columns' titles, and their cells in each display row.
struct ListExportTable;
ListExportTable MainTableForExport();

// The cell of a display row and list column, and the column's title as the list shows it.
QString GetMainTableRowColTextForExport(std::int32_t row, std::int16_t column);
QString GetMainTableTableHeaderText(std::int16_t column);
bool MainTableColumnIsThumbnail(std::int16_t column);

} // namespace carbon
