/*
 * Writes a byte count in the largest fitting unit, with the style choosing both the arithmetic and
 * the number format.
 */
#include "browser/core/FileSizeText.h"

#include "browser/core/LocalizedNumber.h"

namespace {

// From 1023 bytes on the text is in KB: 1023 / 1024 is written "1.0 KB".
constexpr qint64 kLargestByteCount = 1022;

template <typename Real> QString scaledSizeText(qint64 bytes, FileSizeStyle style)
{
    const auto text = [style](Real value, const char* unit) {
        const QString number = style == FileSizeStyle::Localized
            ? LocalizedDecimalText(double(value), 1)
            : QString::asprintf("%1.1f", double(value));
        return number + QLatin1Char(' ') + QLatin1String(unit);
    };
    Real size = Real(bytes) / Real(1024);
    // The limit is tested before rounding to one decimal. 1,047,552 bytes are exactly 1023 KB and
    // so become "1.0 MB".
    if (size < Real(1023))
        return text(size, "KB");
    size /= Real(1024);
    if (size < Real(1023))
        return text(size, "MB");
    // GB is the last unit, so its number can grow without limit.
    return text(size / Real(1024), "GB");
}

} // namespace

QString FileSizeText(qint64 bytes, FileSizeStyle style)
{
    if (bytes <= kLargestByteCount)
        return QString::number(bytes) + QLatin1String(" bytes");
    if (style == FileSizeStyle::Plain)
        return scaledSizeText<float>(bytes, style);
    return scaledSizeText<double>(bytes, style);
}
