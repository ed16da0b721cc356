#pragma once

// Turning the texts that picture metadata stores into Spotlight values.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>

namespace spotlight {

// An item's attribute read as a number (nothing for one that is no finite number) or as a
// text (nothing for any other kind); nothing for an attribute the item lacks.
std::optional<double> NumberValue(const QVariant& value);
std::optional<QString> TextValue(const QVariant& value);

// UTF-8 when the bytes are valid UTF-8, else Latin-1 (what writers without a declared
// character set use); trimmed of white space and NUL padding.
QString MetadataText(std::string_view bytes);

// A decimal number or a fraction ("28/10"), as XMP stores numbers; empty when unreadable
// or infinite.
std::optional<double> NumberFromText(const QString& text);

// "YYYY:MM:DD HH:MM:SS" in local time, as Exif stores dates; invalid when unreadable (the
// all-zero "unknown" date among them).
QDateTime DateFromExifText(const QString& text);

// ISO 8601 as XMP stores dates ("2021-05-04", "2021-05-04T10:20", "...+02:00"); a date
// without a time is the start of that day in local time.
QDateTime DateFromISOText(const QString& text);

// Degrees, minutes and seconds with a reference letter ("N", "S", "E", "W"): negative for
// south and west; empty when outside limit degrees or a part is negative.
std::optional<double> CoordinateFromParts(
    double degrees, double minutes, double seconds, const QString& reference, double limit);

// The XMP form "DDD,MM,SSk" or "DDD,MM.mmk", k the reference letter.
std::optional<double> CoordinateFromXMPText(const QString& text, double limit);

} // namespace spotlight
