#include "scriptapp/engine/NumberFormat.h"

#include "platform/carbon/MacRoman.h"

#include <QLocale>

#include <cmath>

namespace scriptapp {
namespace {

int fractionDigits(SInt16 unit)
{
    switch (unit) {
    case kUnitPercent:
        return 2;
    case kUnitDegrees:
        return 1;
    case kUnitPlainNumber:
        return 0;
    default:
        return 3;
    }
}

QString suffix(SInt16 unit)
{
    switch (unit) {
    case kUnitInches:
        return QStringLiteral("\u201D");
    case kUnitMillimetres:
        return QStringLiteral(" mm");
    case kUnitPicas:
        return QStringLiteral("p");
    case kUnitPoints:
        return QStringLiteral(" pt");
    case kUnitCentimetres:
        return QStringLiteral(" cm");
    case kUnitPercent:
        return QStringLiteral("%");
    case kUnitDegrees:
        return QStringLiteral("\u00BA");
    default:
        return {};
    }
}

// At most the given fraction digits, rounded half to even as the system's number formatter
// rounds, without trailing zeros.
QString decimalText(const QLocale& locale, double value, int digits)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    const double scale = std::pow(10.0, digits);
    double rounded = std::nearbyint(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0"
    QString text = locale.toString(rounded, 'f', digits);
    if (digits > 0) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(locale.zeroDigit().size());
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    return text;
}

} // namespace

void val2strbufEX(SInt16 unit, float value, StringPtr text)
{
    // Cut once: the suffix goes as far as the number leaves room.
    SetPascalBytes(text,
        QStringToMacRoman(decimalText(QLocale(), value, fractionDigits(unit)) + suffix(unit)));
}

} // namespace scriptapp
