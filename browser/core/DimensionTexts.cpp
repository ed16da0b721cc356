#include "browser/core/DimensionTexts.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/LocalizedNumber.h"
#include "browser/prefs/Globals.h"
#include "platform/launchservices/TypeIdentifiers.h"

#include <optional>

namespace {

constexpr DimensionUnit kInches { 0.0138888889, " in" };
constexpr DimensionUnit kMillimetres { 0.352777778, " mm" };
constexpr DimensionUnit kCentimetres { 0.0352777778, " cm" };
constexpr DimensionUnit kPoints { 1.0, " pt" };
constexpr DimensionUnit kPicas { 0.0833333333, "p" };
constexpr DimensionUnit kCiceros { 0.0781923408, "c" };
constexpr DimensionUnit kAgates { 0.1944, " ag" };

std::optional<DimensionUnit> unitForDimensionsUnits(qint64 dimensionsUnits)
{
    switch (dimensionsUnits) {
    case 3:
        return kInches;
    case 4:
        return kMillimetres;
    case 5:
        return kCentimetres;
    case 6:
        return kPoints;
    case 7:
        return kPicas;
    default:
        return std::nullopt;
    }
}

// The number goes through 32-bit reals on both sides of the conversion, so the text is
// rounded from the float value, not from the double product.
QString sideText(qint64 points, const std::optional<DimensionUnit>& unit)
{
    if (!unit)
        return {};
    const float converted = float(double(float(points)) * unit->factor);
    return LocalizedDecimalText(double(converted), 1) + QLatin1String(unit->suffix);
}

} // namespace

std::optional<DimensionUnit> ApplicationDocumentUnit(qint64 code)
{
    switch (code) {
    case 0:
        return kInches;
    case 1:
        return kMillimetres;
    case 3:
        return kPicas;
    case 4:
        return kPoints;
    case 7:
        return kCentimetres;
    default:
        return std::nullopt;
    }
}

std::optional<DimensionUnit> XTensionDocumentUnit(qint64 code)
{
    switch (code) {
    case 5:
        return kInches;
    case 6:
        return kCiceros;
    case 10:
        return kAgates;
    default:
        return ApplicationDocumentUnit(code);
    }
}

QString formattedDimensionsString(qint64 width, qint64 height, qint64 dimensionsUnits,
    qint64 horizontalUnitCode, qint64 verticalUnitCode, DocumentUnitTable documentUnits)
{
    // A reversed box read from a file has no size to show.
    if (width < 0 || height < 0)
        return QStringLiteral("-");
    std::optional<DimensionUnit> across = unitForDimensionsUnits(dimensionsUnits);
    std::optional<DimensionUnit> down = across;
    if (!across) {
        across = documentUnits(horizontalUnitCode);
        down = documentUnits(verticalUnitCode);
    }
    return sideText(width, across) + QStringLiteral(" \u00D7 ") + sideText(height, down);
}

QString RecordDimensionsText(const picinfo& record)
{
    if (!record.pixelSizeKnown)
        return record.dimensionsText;
    return formattedDimensionsString(record.pixelWidth, record.pixelHeight,
        Globals::preferenceValue(QStringLiteral("dimensionsUnits")).toLongLong(),
        G_DOCSTATUS.horizontalUnits, G_DOCSTATUS.verticalUnits, gDocumentUnitTable);
}

bool isIllustratorFile(const QString& path)
{
    return LSCopyTypeIdentifierForPath(path) == QLatin1String("com.adobe.illustrator.ai-image");
}
