#pragma once

// The host's value-to-text conversion, as its palettes show values: a measure in points in a
// unit (inches 8.5", millimetres 215.9 mm, picas 51p or 25p6, points 612 pt, decimal inches,
// ciceros 47c10.1, centimetres 21.59 cm, agates 119ag), a plain number, a scale as a
// percentage (50%) and an angle in degrees (15°). Numbers have at most three decimals (a
// percentage two), trailing zeros dropped.

#include "sim/quarkxpress/model/Project.h"

#include <optional>

namespace sim::quarkxpress {

// The conversion codes: the unit codes of MeasurementUnit, and these.
inline constexpr int kValueTextNumber = 100;
inline constexpr int kValueTextPercent = 101; // 1.0 is 100 %
inline constexpr int kValueTextAngle = 105;
inline constexpr int kValueTextHorizontal = 115; // the layout's horizontal unit
inline constexpr int kValueTextVertical = 116;

// Nothing for a code the host has no conversion for.
std::optional<QString> valueText(double value, int code, const Layout& layout);

} // namespace sim::quarkxpress
