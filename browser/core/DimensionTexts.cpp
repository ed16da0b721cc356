#include "browser/core/DimensionTexts.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/LocalizedNumber.h"
#include "browser/prefs/Globals.h"
#include "platform/launchservices/TypeIdentifiers.h"

#include <optional>

namespace {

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

QString formattedDimensionsString(qint64 width, qint64 height, qint64 dimensionsUnits,
    qint64 horizontalUnitCode, qint64 verticalUnitCode, DocumentUnitTable documentUnits)
{
    // A reversed box read from a file has no size to show.
    if (width < 0 || height < 0)
        return QStringLiteral("-");
    std::optional<DimensionUnit> across = ChosenDimensionUnit(dimensionsUnits);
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
