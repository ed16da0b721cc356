#pragma once

// What the information panel's attribute fields show (the XTensions' form of the panel: one
// text field per attribute, the icons of the file and of its default application, the swatch
// of the file's label and the pull-downs of the EPS fonts, embedded fonts and custom colours),
// as plain values decided from the selection and the first selected record.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace xtension {

// The text fields, in the order the panel lays them out.
enum class AttributeField {
    page,
    scale,
    angle,
    size,
    dimensions,
    modified,
    format,
    model,
    resolution,
    effectiveResolution,
    layer,
    suppression,
    status,
    creator,
    creatorVersion,
    fonts,
    embeddedFonts,
    colors,
    deviceMake,
    focal,
    isoSpeed,
    exposure,
    finderKind,
    finderLabel,
    colorProfile,
    finderComments,
    count
};
inline constexpr std::size_t kAttributeFieldCount = std::size_t(AttributeField::count);

// The EPS lists: fonts, embedded fonts, custom colours.
enum class EPSList { fonts, embeddedFonts, colors };

struct AttributeFieldsState {
    std::array<QString, kAttributeFieldCount> texts {}; // every field, "" when blank
    std::array<bool, 3> epsCountShown {}; // by EPSList
    std::array<bool, 3> epsPullDownEnabled {};
    std::optional<QColor> statusColor; // none while nothing is shown
    std::optional<QColor> labelSwatch; // shown with this colour
    bool noLabelMarkShown = false; // noneX
    bool suppressionPopUpEnabled = false;
    bool fullSizeThumbnailButtonEnabled = false;
    bool creatorIconGeneric = true; // else the default application's icon
    bool finderIconGeneric = true; // else the file's icon
};

// selectionType as GetListSelectionType answers; record is the first selected picture (read
// only for one); dimensions the record's dimensions text in the chosen unit.
AttributeFieldsState DecideAttributeFields(int selectionType, const picinfo& record,
    const QString& dimensions, const PictureStatusProfile& profile);

// The swatch's colour of a label number: 1 gray, 2 green, 3 purple, 4 blue, 5 yellow, 6 red,
// 7 orange; none for any other number (no label).
std::optional<QColor> FinderLabelColor(qint64 label);

// The names the pull-down of that list offers for the record; none when they were not read.
const QStringList* EPSNamesOf(EPSList list, const picinfo& record);

} // namespace xtension
