#pragma once

// A generated layout document of many graphics linking a few hundred small picture files.

#include "sim/indesign/model/Result.h"

#include <QString>

namespace bench {

// Writes the pictures and the document into an existing folder; answers the document's path.
sim::indesign::Result<QString> writeLargeDocument(
    const QString& folder, int graphicCount, int pictureCount);

} // namespace bench
