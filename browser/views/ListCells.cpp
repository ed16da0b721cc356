/*
 * Turns a picture's record into the content of one list cell and leaves the drawing to others. The
 * column's option is mapped to an attribute, which picks the text, the alignment and whether the
 * cell has a tool tip; the selection and the status codes then decide the colours. Units, status
 * codes and cell forms arrive in the context, so cellFor gives the texts for whatever document or
 * deliverable the context describes.
 */
#include "browser/views/ListCells.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/DimensionTexts.h"
#include "browser/prefs/Globals.h"
#include "platform/filemanager/HFSPath.h"

namespace {

const QColor kBlack = QColor::fromRgbF(0, 0, 0, 1);
const QColor kWhite = QColor::fromRgbF(1, 1, 1, 1);
const QColor kRed = QColor::fromRgbF(1, 0, 0, 1);
const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f, 1);

QString epsColorsText(const picinfo& r)
{
    // The dash means the colours have not been read, which keeps that case apart from a count of
    // 0.
    return r.details->epsCustomColorsRead ? QString::number(ReadEPSCustomColorCount(r))
                                          : QStringLiteral("-");
}

QString epsFontsText(const picinfo& r)
{
    // One kind of font having been read is enough to show a count; the dash needs both flags to be
    // false.
    if (!r.details->epsFontsRead && !r.details->epsSubsetFontsRead)
        return QStringLiteral("-");
    return QString::number(ReadEPSFontCount(r));
}

QString dimensionsText(const picinfo& r, const CellContext& context)
{
    // Without pixel sizes there is nothing to convert, so the record's stored text is shown
    // whatever the units.
    if (!r.pixelSizeKnown)
        return r.dimensionsText;
    return formattedDimensionsString(r.pixelWidth, r.pixelHeight, context.dimensionsUnits,
        context.horizontalUnits, context.verticalUnits, context.documentUnits);
}

QString pathText(const picinfo& r, const CellContext& context)
{
    if (!context.forms.hostPaths)
        return r.posixPath;
    return r.hfsPath.isEmpty() ? r.name : r.hfsPath;
}

// The host's form of the file's path made from its POSIX path; without one (the host gave
// none), what the Path cell shows.
QString pathToolTip(const picinfo& r, const CellContext& context)
{
    if (!context.forms.hostPaths)
        return r.posixPath;
    // The conversion can yield no path; the tool tip then repeats the Path cell, which itself
    // falls back to the name when hfsPath is empty.
    if (const std::optional<QString> hfs = HFSPathFromPOSIXPath(r.posixPath))
        return *hfs;
    return pathText(r, context);
}

// Path, Dimensions and the two EPS columns are worked out here; the other cases return a text
// already in the record. An attribute without a case gives an empty string, though the cell is
// still of kind Text.
QString cellText(const picinfo& r, qint64 attribute, const CellContext& context)
{
    switch (attribute) {
    case columnAttribute::Angle:
        return r.angleText;
    case columnAttribute::Profile:
        return r.colorProfile;
    case columnAttribute::Application:
        return r.details->defaultAppName;
    case columnAttribute::Dimensions:
        return dimensionsText(r, context);
    case columnAttribute::EffResolution:
        return r.effectiveResolutionText;
    case columnAttribute::EPSColors:
        return epsColorsText(r);
    case columnAttribute::EPSFonts:
        return epsFontsText(r);
    case columnAttribute::Folder:
        return r.folder;
    case columnAttribute::Format:
        return r.format;
    case columnAttribute::Layer:
        return r.layer;
    case columnAttribute::Name:
        return r.name;
    case columnAttribute::Model:
        return r.colorSpace;
    case columnAttribute::Modified:
        return r.modificationDateText;
    case columnAttribute::Page:
        return r.pageText;
    case columnAttribute::Path:
        return pathText(r, context);
    case columnAttribute::PrintStatus:
        return r.printStatusText;
    case columnAttribute::Resolution:
        return r.resolutionText;
    case columnAttribute::Scaling:
        return r.scalingText;
    case columnAttribute::Size:
        return r.fileSizeText;
    case columnAttribute::Status:
        return r.statusText;
    case columnAttribute::Volume:
        return r.volume;
    default:
        return {};
    }
}

CellAlignment alignmentFor(qint64 attribute)
{
    switch (attribute) {
    case columnAttribute::Profile:
    case columnAttribute::Application:
    case columnAttribute::Dimensions:
    case columnAttribute::EPSColors:
    case columnAttribute::EPSFonts:
    case columnAttribute::Format:
    case columnAttribute::Layer:
    case columnAttribute::Model:
    case columnAttribute::Page:
    case columnAttribute::PrintStatus:
    case columnAttribute::Scaling:
    case columnAttribute::Status:
        return CellAlignment::Center;
    case columnAttribute::Angle:
    case columnAttribute::EffResolution:
    case columnAttribute::Resolution:
    case columnAttribute::Size:
        return CellAlignment::Right;
    // Folder, Name, Modified, Path and Volume end up here, as would an attribute added without a
    // case of its own.
    default:
        return CellAlignment::Left;
    }
}

bool hasPathToolTip(qint64 attribute)
{
    return attribute == columnAttribute::Name || attribute == columnAttribute::Path
        || attribute == columnAttribute::Status || attribute == columnAttribute::Thumbnail;
}

// Missing is red, modified and embedded brown, both bold; a selected row keeps the bold
// face in white.
void styleStatus(
    CellContent& cell, const picinfo& r, bool selected, const PictureStatusProfile& profile)
{
    // Stays empty for a status that needs no marking. Missing is tested first, so it would win if
    // a profile used one code for two states.
    std::optional<QColor> colour;
    if (r.status == profile.missing)
        colour = kRed;
    else if (r.status == profile.modified || r.status == profile.embedded)
        colour = kBrown;
    // Leaves the regular face and the text colour that cellFor has already set.
    if (!colour)
        return;
    cell.bold = true;
    cell.textColor = selected ? kWhite : *colour;
}

} // namespace

CellContext CurrentCellContext()
{
    // The values follow the order in which CellContext declares its members, so a new member there
    // must be placed here too. The last, empty braces leave both cell forms off; a caller that
    // wants them sets them on the result.
    return {
        Globals::preferenceValue(QStringLiteral("dimensionsUnits")).toLongLong(),
        G_DOCSTATUS.horizontalUnits,
        G_DOCSTATUS.verticalUnits,
        gDocumentUnitTable,
        gPictureStatusProfile,
        {},
    };
}

int ListCellFontPointSize(qint64 listViewRowSize)
{
    // Both limits belong to the smaller font: 19 gives 9 points, 20 and 39 give 10, and 40 gives
    // 11.
    if (listViewRowSize <= 19)
        return 9;
    return listViewRowSize <= 39 ? 10 : 11;
}

QColor SelectedRowBackgroundColor()
{
    return QColor::fromHsvF(0.6f, 0.7f, 1.0f, 1.0f);
}

CellContent cellFor(const picinfo& record, qint64 option, qint64 listViewRowSize, bool selected,
    const CellContext& context)
{
    const qint64 attribute = ColumnAttributeForOption(option);
    CellContent cell;
    // Background and tool tip are set before the early returns below, so a thumbnail or an empty
    // cell in a selected row is still marked, and a thumbnail still shows its path.
    if (selected)
        cell.background = SelectedRowBackgroundColor();
    if (hasPathToolTip(attribute))
        cell.toolTip = pathToolTip(record, context);
    // Handled before the range test, so a thumbnail cell gets its kind wherever its code lies
    // relative to the text attributes.
    if (attribute == columnAttribute::Thumbnail) {
        cell.kind = CellKind::Thumbnail;
        return cell;
    }
    // Relies on the text attributes' codes lying between Angle and Volume. One added outside that
    // range would stay an empty cell, even with a case in cellText.
    if (attribute < columnAttribute::Angle || attribute > columnAttribute::Volume)
        return cell;
    // The cell keeps the kind Empty, so the column shows neither a count nor the dash for unread
    // data.
    if (context.forms.emptyEPSColumns
        && (attribute == columnAttribute::EPSColors || attribute == columnAttribute::EPSFonts))
        return cell;

    cell.kind = CellKind::Text;
    cell.text = cellText(record, attribute, context);
    cell.alignment = alignmentFor(attribute);
    cell.fontPointSize = ListCellFontPointSize(listViewRowSize);
    cell.textColor = selected ? kWhite : kBlack;
    // Must follow the general text colour, which styleStatus replaces for marked states. A missing
    // picture is bold red, or bold white while its row is selected.
    if (attribute == columnAttribute::Status)
        styleStatus(cell, record, selected, context.statusProfile);
    return cell;
}
