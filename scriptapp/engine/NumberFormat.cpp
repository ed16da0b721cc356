#include "scriptapp/engine/NumberFormat.h"

#include "platform/carbon/MacRoman.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scriptapp {
namespace {

// Each unit's fraction digits and suffix; other codes take 3 digits and no suffix.
struct UnitForm {
    SInt16 unit;
    int digits;
    const char16_t* suffix;
};
constexpr UnitForm kUnitForms[] = {
    { kUnitInches, 3, u"\u201D" },
    { kUnitMillimetres, 3, u" mm" },
    { kUnitPicas, 3, u"p" },
    { kUnitPoints, 3, u" pt" },
    { kUnitCentimetres, 3, u" cm" },
    { kUnitPlainNumber, 0, u"" },
    { kUnitPercent, 2, u"%" },
    { kUnitDegrees, 1, u"\u00BA" },
};
constexpr UnitForm kOtherUnit { 0, 3, u"" };

const UnitForm& formOf(SInt16 unit)
{
    for (const UnitForm& form : kUnitForms) {
        if (form.unit == unit)
            return form;
    }
    return kOtherUnit;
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
        // The locale makes a new text each time it is asked for one of them.
        const QString zero = locale.zeroDigit();
        const QString point = locale.decimalPoint();
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

void val2strbufEX(SInt16 unit, float value, StringPtr text)
{
    // Cut once: the suffix goes as far as the number leaves room.
    const UnitForm& form = formOf(unit);
    SetPascalBytes(text,
        MacRomanOfLocaleText(
            decimalText(QLocale(), value, form.digits) + QString::fromUtf16(form.suffix)));
}

std::string MacRomanOfLocaleText(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(0x202F), QChar(0x00A0));
    return QStringToMacRoman(shown);
}

SInt32 WholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    return SInt32(std::clamp<double>(std::trunc(value), INT32_MIN, INT32_MAX));
}

} // namespace scriptapp
