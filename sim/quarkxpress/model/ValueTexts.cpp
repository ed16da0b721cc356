/*
 * Turns a value and a conversion code into text. valueText picks the kind of text by the code,
 * taking the unit from the layout for the horizontal and vertical codes, and measure converts
 * points to a unit. Picas and ciceros go through compound, which splits off the whole units;
 * number rounds and trims the figures for all of them.
 */
#include "sim/quarkxpress/model/ValueTexts.h"

#include <cmath>

namespace sim::quarkxpress {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerPica = 12.0;
// A cicero is 12 Didot points of 0.376065 mm.
constexpr double kPointsPerCicero = 12 * 0.376065 / 25.4 * kPointsPerInch;
// 14 agates to the inch: 612 points are 8.5 inches, so 119 agates.
constexpr double kPointsPerAgate = kPointsPerInch / 14;

QString number(double value, int decimals = 3)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // A value such as -0.0001 rounds to -0.0, which would print with a minus sign; it equals 0, so
    // plain zero takes its place.
    QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
    // Needs at least one decimal: with none, "100" would be trimmed to "1".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Whole units, then what is left in twelfths of one (points of a pica, Didot points of a
// cicero): "25p6", "51p".
QString compound(double points, double unit, QChar separator)
{
    // The split is made without the sign, as floor would take -1.5 picas to -2. For -18 points the
    // whole is 1 and the rest 6, giving "-1p6".
    const double magnitude = std::round(std::abs(points) * 1000) / 1000;
    // The small addend keeps a measure that lands a hair under a whole unit from losing that unit.
    // The rest can then be slightly below 0, which number prints as 0.
    const double whole = std::floor(magnitude / unit + 1e-9);
    const double rest = (magnitude - whole * unit) / (unit / 12);
    const QString sign = points < 0 && magnitude > 0 ? QStringLiteral("-") : QString();
    const QString restText = number(rest);
    return sign + number(whole) + separator + (restText == u"0" ? QString() : restText);
}

std::optional<QString> measure(double points, MeasurementUnit unit)
{
    switch (unit) {
    case MeasurementUnit::inches:
    case MeasurementUnit::inchesDecimal:
        return number(points / kPointsPerInch) + u'"';
    case MeasurementUnit::millimeters:
        return number(points / kPointsPerInch * 25.4) + QStringLiteral(" mm");
    case MeasurementUnit::picas:
        return compound(points, kPointsPerPica, u'p');
    case MeasurementUnit::points:
        return number(points) + QStringLiteral(" pt");
    case MeasurementUnit::ciceros:
        return compound(points, kPointsPerCicero, u'c');
    case MeasurementUnit::centimeters:
        return number(points / kPointsPerInch * 2.54) + QStringLiteral(" cm");
    case MeasurementUnit::agates:
        return number(points / kPointsPerAgate) + QStringLiteral("ag");
    }
    return std::nullopt;
}

constexpr MeasurementUnit kUnits[] = { MeasurementUnit::inches, MeasurementUnit::millimeters,
    MeasurementUnit::picas, MeasurementUnit::points, MeasurementUnit::inchesDecimal,
    MeasurementUnit::ciceros, MeasurementUnit::centimeters, MeasurementUnit::agates };

} // namespace

std::optional<QString> valueText(double value, int code, const Layout& layout)
{
    switch (code) {
    case kValueTextNumber:
        return number(value);
    case kValueTextPercent:
        // Two decimals: a 16.16 scale is a few thousandths of a percent off.
        return number(value * 100, 2) + u'%';
    case kValueTextAngle:
        return number(value) + QChar(0x00B0);
    case kValueTextHorizontal:
        return measure(value, layout.horizontalUnits);
    case kValueTextVertical:
        return measure(value, layout.verticalUnits);
    default:
        break;
    }
    // Compared with the listed units rather than cast, so a code between them, such as 2, gives
    // nothing.
    for (const MeasurementUnit unit : kUnits) {
        if (code == int(unit))
            return measure(value, unit);
    }
    return std::nullopt;
}

} // namespace sim::quarkxpress
