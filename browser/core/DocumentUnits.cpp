/*
 * Maps unit codes to a factor per point and a suffix, through one switch per numbering. The same
 * number can mean different units in different numberings, so a code must go to the function it
 * belongs to: 5 is inches to XTensionDocumentUnit but centimetres to ChosenDimensionUnit.
 */
#include "browser/core/DocumentUnits.h"

namespace {

// Factors multiply points: 72 points times 0.0138888889 is 1 inch.
constexpr DimensionUnit kInches { 0.0138888889, " in" };
constexpr DimensionUnit kMillimetres { 0.352777778, " mm" };
constexpr DimensionUnit kCentimetres { 0.0352777778, " cm" };
constexpr DimensionUnit kPoints { 1.0, " pt" };
constexpr DimensionUnit kPicas { 0.0833333333, "p" };
constexpr DimensionUnit kCiceros { 0.0781923408, "c" };
constexpr DimensionUnit kAgates { 0.1944, " ag" };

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
        // Codes not handled above keep the applications' meaning; one unknown to both, such as 2,
        // gives no unit.
        return ApplicationDocumentUnit(code);
    }
}

std::optional<DimensionUnit> ChosenDimensionUnit(qint64 dimensionsUnits)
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
        // No unit tells the caller to turn to the document's own units.
        return std::nullopt;
    }
}
