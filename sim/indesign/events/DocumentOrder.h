#pragma once

// Bringing one particular open document to the front and closing it. Documents are told
// apart by the object, not by name, since two open documents may share a name.

#include "sim/indesign/model/Application.h"
#include "sim/indesign/model/Result.h"

namespace sim::indesign {

Status bringDocumentToFront(Application& app, const OpenDocument* document);

// The other documents stay open in their order with everything done to them, saved or not.
// Pointers to any open document are invalid afterwards. Closing fails, changing nothing, when
// another document's file can no longer be read.
Status closeDocument(Application& app, const OpenDocument* document);

} // namespace sim::indesign
