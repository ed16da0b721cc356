#pragma once

// What the host does to one graphic's link and print setting. Each action answers the
// no-such-object error for an id the document does not hold, and changes nothing when it fails.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

#include <QString>

namespace sim::indesign {

// Links the graphic to the file at newPath (an absolute path) and records that file's
// modification time, size and type; an embedded link is linked again. Answers the graphic's id
// afterwards: a new one when the document gives relinked graphics new ids.
Result<GraphicId> relinkGraphic(Document& document, GraphicId id, const QString& newPath);

// Records the linked file's current modification time, size and type, which makes an
// out-of-date link normal again. Answers the id afterwards, as relinking does.
Result<GraphicId> updateGraphic(Document& document, GraphicId id);

// Marks the link embedded, recording the file as it is now; embedding an embedded link does
// nothing. A missing file cannot be embedded. Answers the id afterwards, as relinking does.
Result<GraphicId> embedGraphic(Document& document, GraphicId id);

// Printing clears the non-printing flags of both the graphic and its frame; suppressing sets
// the graphic's own flag.
Status setGraphicPrints(Document& document, GraphicId id, bool prints);

} // namespace sim::indesign
