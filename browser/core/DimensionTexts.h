#pragma once

#include "browser/core/DocumentUnits.h"
#include "browser/core/picinfo.h"

#include <QString>

#include <optional>

// The dimensions of a picture as the Dimensions column and the information panel show
// them. Width and height are taken as points (72 to the inch) and each side is converted to
// the chosen unit and written with one decimal in the current locale's format, joined by
// " × ".
//
// dimensionsUnits: 1 document units (the width in horizontalUnitCode, the height in
// verticalUnitCode), 3 inches, 4 millimetres, 5 centimetres, 6 points, 7 picas; any other
// value is read as 1, the default. The host's document unit codes are read by its table; a
// side in a code the table lacks is left empty. A negative side gives "-".

QString formattedDimensionsString(qint64 width, qint64 height, qint64 dimensionsUnits,
    qint64 horizontalUnitCode, qint64 verticalUnitCode,
    DocumentUnitTable documentUnits = ApplicationDocumentUnit);

// The record's dimensions as shown now: in the unit of the preference "dimensionsUnits" and
// the front document's units (read by the running deliverable's table, gDocumentUnitTable)
// while its pixel size is known, else its dimensionsText.
QString RecordDimensionsText(const picinfo& record);

// True when the file's type identifier is the Illustrator document type; false when the
// file has no type (it does not exist).
bool isIllustratorFile(const QString& path);
