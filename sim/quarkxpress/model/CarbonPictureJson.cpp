/*
 * Reads the Carbon-era fields of one picture object into a CarbonPictureFacts. All of them are
 * optional, and a bad value does not stop the reading: the failure stays in the reader, so the
 * caller must ask the reader before using the result. fileRecord is not read here and stays empty.
 */
#include "sim/quarkxpress/model/CarbonPictureJson.h"

#include "sim/quarkxpress/model/Project.h"

#include <limits>

namespace sim::quarkxpress {

namespace {

// The reader answers with a position in the names, which then indexes kStatuses: both lists must
// keep the same order and length, as must kDCSNames and kDCSFlags below.
const QStringList kStatusNames { "inUse", "noAccess", "cantOpen", "wrongType", "xtMissing" };
constexpr CarbonLinkStatus kStatuses[] = { CarbonLinkStatus::inUse, CarbonLinkStatus::noAccess,
    CarbonLinkStatus::cantOpen, CarbonLinkStatus::wrongType, CarbonLinkStatus::xtMissing };
const QStringList kDCSNames { "cmyk", "multichannel" };
constexpr quint32 kDCSFlags[] = { 0x40, 0x80 };

QStringList readNames(JsonReader& reader, const Field& field)
{
    QStringList names;
    const std::optional<QJsonArray> items = reader.array(field, Presence::optional);
    // A failed or empty name still adds an entry, so the list is only good if the reader is ok at
    // the end.
    for (qsizetype i = 0; items && i < items->size(); ++i) {
        const std::optional<QString> name
            = reader.string(item(*items, field.path, i), Presence::required);
        if (name && name->isEmpty())
            reader.fail(item(*items, field.path, i).path, QStringLiteral("expected a name"));
        names << name.value_or(QString());
    }
    return names;
}

EPSInformation readEPS(JsonReader& reader, const QJsonObject& eps, const QString& path)
{
    EPSInformation information;
    if (const auto dcs = reader.name(member(eps, path, "dcs"), Presence::optional, kDCSNames))
        information.dcsFlags = kDCSFlags[*dcs];
    const Field preview = member(eps, path, "preview");
    if (const auto section = reader.object(preview, Presence::optional)) {
        // The lower bound of 1 keeps 0 free to mean no preview, and the upper one lets the value
        // fit qint32.
        constexpr qint64 largest = std::numeric_limits<qint32>::max();
        information.previewOffset = qint32(
            reader.integer(member(*section, preview.path, "offset"), Presence::required, 1, largest)
                .value_or(0));
        information.previewLength = qint32(
            reader.integer(member(*section, preview.path, "length"), Presence::required, 1, largest)
                .value_or(0));
    }
    information.fonts = readNames(reader, member(eps, path, "fonts"));
    information.colors = readNames(reader, member(eps, path, "colors"));
    return information;
}

} // namespace

CarbonPictureFacts readCarbonPictureFacts(
    JsonReader& reader, const QJsonObject& picture, const QString& path)
{
    CarbonPictureFacts facts;
    if (const auto status
        = reader.name(member(picture, path, "linkStatus"), Presence::optional, kStatusNames))
        facts.linkStatus = kStatuses[*status];
    facts.oneBit
        = reader.boolean(member(picture, path, "oneBit"), Presence::optional).value_or(false);
    // Absent means kept, unlike oneBit, whose default is false.
    facts.previewKept
        = reader.boolean(member(picture, path, "preview"), Presence::optional).value_or(true);
    const Field eps = member(picture, path, "eps");
    // An empty object still sets eps, to the default EPSInformation, which is not the same as
    // having none.
    if (const auto object = reader.object(eps, Presence::optional))
        facts.eps = readEPS(reader, *object, eps.path);
    return facts;
}

} // namespace sim::quarkxpress
