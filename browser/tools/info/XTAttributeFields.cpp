/*
 * Turns the selection and the first selected record into one plain state value, so that whoever
 * displays it has nothing left to decide. DecideAttributeFields starts from the state's defaults
 * and, for a single picture, adds the texts, the EPS counts through EPSNamesOf, the status colour,
 * the swatch through FinderLabelColor and the icon choices. EPSNamesOf hands out a pointer into
 * the record's details, so its result must not be used after those details are gone.
 */
#include "browser/tools/info/XTAttributeFields.h"

#include "browser/core/ListRoutines.h"

namespace xtension {

namespace {

const QColor kStatusGreen(0, 128, 0);
const QColor kStatusRed(204, 0, 0);
const QColor kStatusYellow(204, 153, 0);

void setText(AttributeFieldsState& state, AttributeField field, const QString& text)
{
    state.texts[std::size_t(field)] = text;
}

// Each EPS list has its own flag, which tells a list that was read and is empty from one that was
// not read.
bool listRead(EPSList list, const picinfo& record)
{
    switch (list) {
    case EPSList::fonts:
        return record.details->epsFontsRead;
    case EPSList::embeddedFonts:
        return record.details->epsSubsetFontsRead;
    case EPSList::colors:
        return record.details->epsCustomColorsRead;
    }
    return false;
}

} // namespace

std::optional<QColor> FinderLabelColor(qint64 label)
{
    switch (label) {
    case 1:
        return QColor(Qt::gray);
    case 2:
        return QColor(Qt::green);
    case 3:
        return QColor(128, 0, 128);
    case 4:
        return QColor(Qt::blue);
    case 5:
        return QColor(Qt::yellow);
    case 6:
        return QColor(Qt::red);
    case 7:
        return QColor(255, 165, 0);
    default:
        return std::nullopt;
    }
}

const QStringList* EPSNamesOf(EPSList list, const picinfo& record)
{
    // Tested before the list is touched: null means not read, while a list that was read without
    // finding names comes back as an empty list.
    if (!listRead(list, record))
        return nullptr;
    switch (list) {
    case EPSList::fonts:
        return &record.details->epsFonts;
    case EPSList::embeddedFonts:
        return &record.details->epsSubsetFonts;
    case EPSList::colors:
        return &record.details->epsCustomColors;
    }
    return nullptr;
}

AttributeFieldsState DecideAttributeFields(int selectionType, const picinfo& record,
    const QString& dimensions, const PictureStatusProfile& profile)
{
    AttributeFieldsState state;
    // With several pictures the print setting of them all can still be changed.
    state.suppressionPopUpEnabled = selectionType != kNoSelection;
    // For none or several the record is not looked at: the texts stay blank, no status colour or
    // swatch is set, and both icons stay generic.
    if (selectionType != kSingleSelection)
        return state;

    state.fullSizeThumbnailButtonEnabled = true;
    using F = AttributeField;
    // Holds pointers, not copies, so the record must outlive the loop below, and its details must
    // exist. Dimensions and the three EPS counts are absent here because they are computed
    // separately; a new field needs an entry or it stays blank.
    const std::pair<AttributeField, const QString*> fields[] = {
        { F::page, &record.pageText },
        { F::scale, &record.scalingText },
        { F::angle, &record.angleText },
        { F::size, &record.fileSizeText },
        { F::modified, &record.modificationDateText },
        { F::format, &record.format },
        { F::model, &record.colorSpace },
        { F::resolution, &record.resolutionText },
        { F::effectiveResolution, &record.effectiveResolutionText },
        { F::layer, &record.layer },
        { F::suppression, &record.printStatusText },
        { F::status, &record.statusText },
        { F::creator, &record.details->defaultAppName },
        { F::creatorVersion, &record.details->defaultAppVersion },
        { F::deviceMake, &record.details->cameraModel },
        { F::focal, &record.details->focalLengthText },
        { F::isoSpeed, &record.details->isoSpeedText },
        { F::exposure, &record.details->exposureText },
        { F::finderKind, &record.details->fileKind },
        { F::finderLabel, &record.details->finderLabelText },
        { F::colorProfile, &record.colorProfile },
        { F::finderComments, &record.details->finderComment },
    };
    for (const auto& [field, text] : fields)
        setText(state, field, *text);
    setText(state, F::dimensions, dimensions);

    const std::pair<EPSList, AttributeField> lists[] = { { EPSList::fonts, F::fonts },
        { EPSList::embeddedFonts, F::embeddedFonts }, { EPSList::colors, F::colors } };
    // A list read with no names shows "0" and keeps its pull-down enabled; one that was not read
    // leaves the text blank and the pull-down disabled.
    for (const auto& [list, field] : lists) {
        const QStringList* names = EPSNamesOf(list, record);
        state.epsCountShown[std::size_t(list)] = names != nullptr;
        state.epsPullDownEnabled[std::size_t(list)] = names != nullptr;
        if (names)
            setText(state, field, QString::number(names->size()));
    }

    // Any status not named here, embedded and modified among them, falls through to yellow.
    const qint64 status = record.status;
    if (status == profile.ok || status == profile.noDiskFile)
        state.statusColor = kStatusGreen;
    else if (status == profile.missing)
        state.statusColor = kStatusRed;
    else
        state.statusColor = kStatusYellow;

    // Here noDiskFile goes with missing, although its status colour is the green of ok: neither
    // swatch nor no-label mark appears. Otherwise exactly one of the two does, so label 6 gives a
    // red swatch and label 0 the mark.
    const bool noSwatch
        = status == profile.missing || status == profile.embedded || status == profile.noDiskFile;
    if (!noSwatch) {
        state.labelSwatch = FinderLabelColor(record.details->finderLabel);
        state.noLabelMarkShown = !state.labelSwatch;
    }

    state.creatorIconGeneric = !record.details->defaultAppKnown;
    // The file's own icon needs both a status of ok or modified and a disk file; any other
    // combination falls back to the generic one.
    state.finderIconGeneric
        = !((status == profile.ok || status == profile.modified) && record.hasDiskFile == 1);
    return state;
}

} // namespace xtension
