#pragma once

// What the codes of a document's measurement units mean, by host: each unit a side of a
// picture is shown in, as its points times a factor and a suffix.

#include <QtGlobal>

#include <optional>

struct DimensionUnit {
    double factor;
    const char* suffix;
};
using DocumentUnitTable = std::optional<DimensionUnit> (*)(qint64 code);

// The applications' codes: 0 inches, 1 millimetres, 3 picas, 4 points, 7 centimetres.
std::optional<DimensionUnit> ApplicationDocumentUnit(qint64 code);
// The XTensions' codes: 0 and 5 inches, 1 millimetres, 3 picas, 4 points, 6 ciceros,
// 7 centimetres, 10 agates.
std::optional<DimensionUnit> XTensionDocumentUnit(qint64 code);

// The unit chosen for the dimensions ("dimensionsUnits"): 3 inches, 4 millimetres,
// 5 centimetres, 6 points, 7 picas; none for the document's units (1) and any other value.
std::optional<DimensionUnit> ChosenDimensionUnit(qint64 dimensionsUnits);
