/*
 * Runs the picture list's export, from the format pop-up and file name field to the written
 * document. The format and name live in the preferences, not here: the controls write them there,
 * and the button and the save step read them back. ExportButtonAction asks for a path,
 * savePanelDidEnd checks the format and writes, and MainTableForExport collects the displayed rows
 * as text.
 */
#include "carbon/common/ListExport.h"

#include "browser/prefs/Globals.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListExportDocument.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "platform/appkit/AlertService.h"

#include <QDateTime>
#include <QDir>
#include <QFontDatabase>

namespace carbon {

namespace {

using xtkit::XTOp;

const QString kFormatKey = QStringLiteral("exportFormat");
const QString kFileNameKey = QStringLiteral("exportFileName");
// The pop-up's row number is itself stored as the format, so the row order can't change without
// changing the meaning of stored values.
constexpr std::int16_t kFormatRows = 2; // Rich Text, Word

void alert(const QString& message, const QString& explanation = {})
{
    appkit::alertService().beep();
    DisplayHelpAlert(LocalString::fromQString(message), LocalString::fromQString(explanation));
}

} // namespace

QVariant GetOpenAndExportGlobal(const QString& key)
{
    return Globals::preferenceValue(key);
}

void SetOpenAndExportGlobal(const QVariant& value, const QString& key)
{
    Globals::setPreferenceValue(key, value);
}

std::int64_t GetOpenAndExportIntGlobal(const QString& key)
{
    // A value that is missing or not a number reads as 0.
    return GetOpenAndExportGlobal(key).toLongLong();
}

void SetOpenAndExportIntGlobal(std::int64_t value, const QString& key)
{
    SetOpenAndExportGlobal(QVariant::fromValue(qint64(value)), key);
}

QString GetOpenAndExportStringGlobal(const QString& key)
{
    return GetOpenAndExportGlobal(key).toString();
}

void SetOpenAndExportStringGlobal(const QString& value, const QString& key)
{
    SetOpenAndExportGlobal(value, key);
}

void OpenExportControls()
{
    // Emptied first, so that opening the controls again doesn't add the rows twice.
    MyEmptyPopUp(exportItem::Format);
    const char* const rows[kFormatRows] = { "Rich Text Format", "Word Document" };
    for (std::int32_t row = 0; row < kFormatRows; ++row) {
        Host<XTOp::xdInsertRow>(exportItem::Format, row);
        xd_lst_setrowtext(exportItem::Format, row, LocalString::fromQString(rows[row]));
    }
    // A hand-edited format (PDF among them) would end the export after the save panel: the
    // pop-up, the name and the file keep to what the pop-up offers.
    std::int64_t format = GetOpenAndExportIntGlobal(kFormatKey);
    if (format != kExportRichText && format != kExportWordDocument) {
        format = kExportRichText;
        SetOpenAndExportIntGlobal(format, kFormatKey);
    }
    // The value is set only now that the rows exist and the format is known to be one of them.
    Host<XTOp::xdSetItemValue>(exportItem::Format, std::int32_t(format));
    ExportFormatAction();
}

// Fits the stored file name to the stored format and shows it in the field. An empty name stays
// empty, so no name is made up for the user.
std::int64_t ExportFormatAction()
{
    const std::int64_t format = GetOpenAndExportIntGlobal(kFormatKey);
    const QString name = GetOpenAndExportStringGlobal(kFileNameKey);
    if (!name.isEmpty())
        SetOpenAndExportStringGlobal(ExportFileNameForFormat(name, format), kFileNameKey);
    SetExportFileNameField();
    return format;
}

void HandleExportFormatSelection()
{
    std::int32_t row = 0;
    Host<XTOp::xdItemValue>(exportItem::Format, &row);
    // Stored before the action below, which reads the format from the preferences and not from the
    // pop-up.
    SetOpenAndExportIntGlobal(row, kFormatKey);
    ExportFormatAction();
}

void OpenAndExportControlTextDidChange(std::int16_t item)
{
    if (item != exportItem::FileName)
        return;
    QXStringRef text = nullptr;
    if (Host<XTOp::xdGetItemText>(item, 0, 0, &text) != XT_NOERR)
        return;
    // The text is taken out of the host string before the release that follows; on a failed read
    // above there is nothing to release.
    SetOpenAndExportStringGlobal(HostStringText(text), kFileNameKey);
    Host<XTOp::stringRelease>(text);
}

void SetExportFileNameField()
{
    SetEditControlText(exportItem::FileName, GetOpenAndExportStringGlobal(kFileNameKey));
}

void ExportButtonAction()
{
    // Tests the full list, while the table takes the displayed rows: if the display hides every
    // picture, the export still goes ahead with titles and no rows.
    if (Records().fullCount() == 0) {
        alert(kNoPictureListAlert);
        return;
    }
    // Comes before the stored name is read for the panel, so the field is no longer being edited
    // at that point.
    ForceLoseFocusOnAnyEditField();
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::Save;
    request.chooser = QStringLiteral("picture list export");
    request.directory = QDir::homePath();
    request.fileName = GetOpenAndExportStringGlobal(kFileNameKey);
    const QStringList chosen = appkit::alertService().runPanel(request);
    // No path, as when the panel is cancelled, ends the export without an alert.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        savePanelDidEnd(chosen.first());
}

// Reads the format again instead of receiving it, and writes nothing for one the pop-up doesn't
// offer. The table is built here, after the panel has closed, so it shows the list as it is at
// that moment.
void savePanelDidEnd(const QString& path)
{
    const std::int64_t format = GetOpenAndExportIntGlobal(kFormatKey);
    if (format != kExportRichText && format != kExportWordDocument)
        return;
    const TextReportWrite written
        = WriteTextReport(ListExportDocument(MainTableForExport()), format, path);
    switch (written.outcome) {
    case TextReportWrite::Outcome::Written:
        break;
    case TextReportWrite::Outcome::NoData:
        // Only this failure shows its error number; a failed write has an alert without one.
        alert(kNoExportDataAlert, QStringLiteral("Error %1.").arg(written.error));
        break;
    case TextReportWrite::Outcome::WriteFailed:
        alert(kExportSaveErrorAlert);
        break;
    }
}

// Collects the layout's name, the date and the text of each displayed row. The thumbnail columns
// are dropped once, into the list of columns, and titles and cells both follow that list: with one
// thumbnail among the 14 columns, there are 13 titles and 13 cells to a row.
ListExportTable MainTableForExport()
{
    ListExportTable table;
    table.layoutName = GetLayoutName();
    table.date = GetFormattedDateString(QDateTime::currentDateTime());
    table.headingFontFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    std::vector<std::int16_t> columns;
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        if (MainTableColumnIsThumbnail(column))
            continue;
        columns.push_back(column);
        table.titles.push_back(GetMainTableTableHeaderText(column));
    }
    const std::int32_t rows = Records().displayCount();
    // A negative count would become a huge size in the cast, so it is held at 0.
    table.rows.reserve(std::size_t(std::max(rows, 0)));
    for (std::int32_t row = 0; row < rows; ++row) {
        std::vector<QString>& cells = table.rows.emplace_back();
        for (const std::int16_t column : columns)
            cells.push_back(GetMainTableRowColTextForExport(row, column));
    }
    return table;
}

QString GetMainTableRowColTextForExport(std::int32_t row, std::int16_t column)
{
    const std::optional<std::int16_t> attribute = AttributeOfColumnOption(
        std::int16_t(Setting(PrefItem::columnOptions, std::size_t(column))));
    // A column without an attribute gives an empty text and not a missing cell, which keeps the
    // row in line with the titles.
    return attribute ? Records().attributeText(row, *attribute).toQString() : QString();
}

QString GetMainTableTableHeaderText(std::int16_t column)
{
    // Stays in scope until the title has been read from the main dialog's list.
    const CurrentDialog main(g_orvelladlgid);
    LocalString title;
    // Row -1 is the header, so the export carries the title the list itself holds and not the
    // option table's.
    xd_clst_getrowcoltext(mainItem::List, -1, column, title);
    return title.toQString();
}

bool MainTableColumnIsThumbnail(std::int16_t column)
{
    return Setting(PrefItem::columnOptions, std::size_t(column)) == columnOption::Thumb;
}

} // namespace carbon
