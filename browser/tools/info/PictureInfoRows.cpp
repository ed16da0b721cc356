/*
 * Builds the information table's rows and decides how each is drawn. Static specs give each
 * section its title, preference key and row labels; buildRows walks the sections, pairs the specs
 * with the record's values by position and leaves out the rows of closed sections. The same path
 * serves the table without values, with a null record. InfoRowStyleFor later splits a finished
 * row's text at its tabs, so it depends on the form that rowText gives.
 */
#include "browser/tools/info/PictureInfoRows.h"

#include "browser/prefs/Globals.h"

#include <span>

namespace {

const QString kNotRead = QStringLiteral("n/a");

// The value rows of one section, each as its type and label; the value comes separately.
struct RowSpec {
    InfoRowType type;
    const char* label;
};

// The order here is the order in the table, and valuesOf must list its values in the same order: a
// row added, moved or removed here needs the same change there. The types other than Value mark
// the rows that get special treatment, such as the status colour.
constexpr RowSpec kGeneralRows[] = {
    { InfoRowType::Value, "Page" },
    { InfoRowType::Value, "Scale" },
    { InfoRowType::Value, "Angle" },
    { InfoRowType::Value, "Size" },
    { InfoRowType::Dimensions, "Dimensions" },
    { InfoRowType::Value, "Modified" },
    { InfoRowType::Value, "Format" },
    { InfoRowType::Value, "Space" },
    { InfoRowType::Value, "Resolution" },
    { InfoRowType::Value, "Eff. Resol." },
    { InfoRowType::Value, "Layer" },
    { InfoRowType::Print, "Printout" },
    { InfoRowType::Status, "Status" },
};

constexpr RowSpec kDefaultAppRows[] = {
    { InfoRowType::Value, "Name" },
    { InfoRowType::Value, "Version" },
};

// These types are also the keys by which EPSListOf finds the list of names behind each count.
constexpr RowSpec kEPSRows[] = {
    { InfoRowType::PostScriptFonts, "PS fonts" },
    { InfoRowType::EmbeddedFonts, "Embedded" },
    { InfoRowType::CustomColors, "Colors" },
};

constexpr RowSpec kMetadataRows[] = {
    { InfoRowType::Value, "File kind" },
    { InfoRowType::Value, "Tags" },
    { InfoRowType::Value, "Profile" },
    { InfoRowType::Value, "Created" },
    { InfoRowType::Value, "Camera" },
    { InfoRowType::Value, "Model" },
    { InfoRowType::Value, "F number" },
    { InfoRowType::Value, "Focal len" },
    { InfoRowType::Value, "ISO speed" },
    { InfoRowType::Value, "Exposure" },
    { InfoRowType::Value, "Aperture" },
    { InfoRowType::Value, "Copyright" },
    { InfoRowType::Value, "Software" },
    { InfoRowType::Value, "Title" },
    { InfoRowType::Value, "Headline" },
    { InfoRowType::Value, "Description" },
    { InfoRowType::Value, "Instructions" },
    { InfoRowType::Value, "City" },
    { InfoRowType::Value, "State/Prov" },
    { InfoRowType::Value, "Country" },
    { InfoRowType::Value, "Latitude" },
    { InfoRowType::Value, "Longitude" },
    { InfoRowType::Value, "Keywords" },
    { InfoRowType::Value, "Where from" },
    { InfoRowType::Value, "Comments" },
};

// The sections in their order: title, the preference that keeps it open, the rows.
struct SectionSpec {
    const char* title;
    const char* preferenceKey;
    std::span<const RowSpec> rows;
};

// Indexed by the InfoSection value in specOf, so the entries must stand in the order of that
// enumeration.
const SectionSpec kSectionSpecs[] = {
    { "GENERAL", "leftPanelShowGeneralInfo", kGeneralRows },
    { "DEFAULT APP", "leftPanelShowDefaultApp", kDefaultAppRows },
    { "EPS FONTS & COLORS", "leftPanelShowEPSInfo", kEPSRows },
    { "IMAGE METADATA", "leftPanelShowMetadata", kMetadataRows },
};

const SectionSpec& specOf(InfoSection section)
{
    return kSectionSpecs[std::size_t(section)];
}

// "Page" with the value "3" becomes tab, "Page: ", tab, "3". InfoRowStyleFor finds the label by
// these two tabs, and the report exports the text as it is.
QString rowText(const RowSpec& spec, const QString& value)
{
    return u'\t' + QLatin1String(spec.label) + QStringLiteral(": \t") + value;
}

// The values of a section's rows for the record, in the order of its specs.
std::vector<QString> valuesOf(
    InfoSection section, const picinfo& r, const QString& dimensions, const PictureMetadataTexts& m)
{
    switch (section) {
    case InfoSection::General:
        return { r.pageText, r.scalingText, r.angleText, r.fileSizeText, dimensions,
            r.modificationDateText, r.format, r.colorSpace, r.resolutionText,
            r.effectiveResolutionText, r.layer, r.printStatusText, r.statusText };
    case InfoSection::DefaultApp:
        return { r.details->defaultAppName, r.details->defaultAppVersion };
    case InfoSection::EPS: {
        // A list that was read but is empty shows "0"; one that was not read shows "n/a".
        const auto count = [&r](InfoRowType type) {
            const QStringList* names = EPSListOf(type, r);
            return names ? QString::number(names->size()) : kNotRead;
        };
        return { count(InfoRowType::PostScriptFonts), count(InfoRowType::EmbeddedFonts),
            count(InfoRowType::CustomColors) };
    }
    case InfoSection::Metadata:
        return { r.details->fileKind, r.details->finderLabelText, r.colorProfile, m.created,
            m.camera, r.details->cameraModel, m.fNumber, m.focalLength, r.details->isoSpeedText,
            r.details->exposureText, m.aperture, m.copyright, m.software, m.title, m.headline,
            m.description, m.instructions, m.city, m.state, m.country, m.latitude, m.longitude,
            m.keywords, m.whereFrom, r.details->finderComment };
    }
    return {};
}

// Titles, then each open section's rows, a spacer after each of the first three sections.
// record is null for the rows without values.
std::vector<PictureInfoRow> buildRows(const picinfo* record, const InfoSectionsOpen& open,
    const QString& dimensions, const PictureMetadataTexts& metadata)
{
    std::vector<PictureInfoRow> rows;
    for (const InfoSection section : kInfoSections) {
        const bool isOpen = open[std::size_t(section)];
        // The title row is added for closed sections too, so that there is still a row to click to
        // open them again.
        rows.push_back(
            { InfoRowType::Title, InfoSectionTitle(section), section, isOpen, 0, false });
        if (isOpen) {
            const std::span<const RowSpec> specs = specOf(section).rows;
            // Without a record each spec gets an empty value, so the labels and the row count stay
            // the same as for a picture.
            const std::vector<QString> values = record
                ? valuesOf(section, *record, dimensions, metadata)
                : std::vector<QString>(specs.size());
            for (std::size_t i = 0; i < specs.size(); ++i) {
                PictureInfoRow row;
                row.type = specs[i].type;
                row.text = rowText(specs[i], values[i]);
                if (record) {
                    // Only the status row carries the record's status, which later picks its
                    // colour; the other rows keep 0.
                    row.status = row.type == InfoRowType::Status ? record->status : 0;
                    row.listRead = EPSListOf(row.type, *record) != nullptr;
                }
                rows.push_back(std::move(row));
            }
        }
        // Metadata is the last section, so no spacer follows it.
        if (section != InfoSection::Metadata)
            rows.push_back({ InfoRowType::Spacer, {}, section, false, 0, false });
    }
    return rows;
}

const QColor kGray = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
const QColor kDarkGray = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
const QColor kGreen = QColor::fromRgbF(0.1f, 0.8f, 0.2f);
const QColor kRed = QColor::fromRgbF(1, 0, 0);
const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);

} // namespace

QString InfoSectionTitle(InfoSection section)
{
    return QLatin1String(specOf(section).title);
}

QString InfoSectionPreferenceKey(InfoSection section)
{
    return QLatin1String(specOf(section).preferenceKey);
}

// Null means the list was not read or the type has no list, which differs from a pointer to an
// empty list. The pointer leads into the record's details, so it must not outlive them.
const QStringList* EPSListOf(InfoRowType type, const picinfo& record)
{
    switch (type) {
    case InfoRowType::PostScriptFonts:
        return record.details->epsFontsRead ? &record.details->epsFonts : nullptr;
    case InfoRowType::EmbeddedFonts:
        return record.details->epsSubsetFontsRead ? &record.details->epsSubsetFonts : nullptr;
    case InfoRowType::CustomColors:
        return record.details->epsCustomColorsRead ? &record.details->epsCustomColors : nullptr;
    default:
        return nullptr;
    }
}

// The preferences are read afresh on each call, so a changed one takes effect when the rows are
// next built.
InfoSectionsOpen CurrentInfoSectionsOpen()
{
    InfoSectionsOpen open {};
    for (const InfoSection section : kInfoSections)
        open[std::size_t(section)]
            = Globals::preferenceValue(InfoSectionPreferenceKey(section)).toBool();
    return open;
}

std::vector<PictureInfoRow> BuildPictureInfoList(const picinfo& record,
    const InfoSectionsOpen& open, const QString& dimensions, const PictureMetadataTexts& metadata)
{
    return buildRows(&record, open, dimensions, metadata);
}

std::vector<PictureInfoRow> BuildNoneAndMultipleSelectionList(const InfoSectionsOpen& open)
{
    return buildRows(nullptr, open, {}, {});
}

// A picture without a disk file counts as good, like an ok one. Missing is red, and every other
// status, known or not, falls to brown.
QColor InfoStatusColor(qint64 status, const PictureStatusProfile& profile)
{
    if (status == profile.ok || status == profile.noDiskFile)
        return kGreen;
    return status == profile.missing ? kRed : kBrown;
}

InfoRowStyle InfoRowStyleFor(const PictureInfoRow& row, const PictureStatusProfile& profile)
{
    InfoRowStyle style;
    const qsizetype length = row.text.size();
    if (row.type == InfoRowType::Spacer)
        return style;
    // A title has no tabs to split at, so one run covers it all.
    if (row.type == InfoRowType::Title) {
        style.runs.push_back({ 0, length, 11, true, kGray });
        return style;
    }
    // The label's length counts from the start of the text, so the label's last character
    // and the second tab are drawn with the value.
    const qsizetype firstTab = row.text.indexOf(u'\t');
    const qsizetype secondTab = firstTab < 0 ? -1 : row.text.indexOf(u'\t', firstTab + 1);
    // For tab, "Page: ", tab, "3" the length is 9 and the tabs stand at 0 and 7, so label is 6:
    // the first run covers the tab and "Page:", the second the remaining 3 characters. With no tab
    // at all, firstTab is -1 and label comes to the full length.
    const qsizetype label
        = std::min(length, secondTab < 0 ? length - firstTab - 1 : secondTab - firstTab - 1);
    const QColor valueColor
        = row.type == InfoRowType::Status ? InfoStatusColor(row.status, profile) : kDarkGray;
    style.runs.push_back({ 0, label, 10, false, kGray });
    // No second run is made when the label takes up the whole text, so an empty run never occurs
    // here.
    if (label < length)
        style.runs.push_back({ label, length - label, 11, true, valueColor });
    style.rightTabStop = 63;
    return style;
}
