#pragma once

// A generated layout document whose graphics place the given picture files in turn, on pages
// of two layers, with the colour spaces and profiles of a print job.

#include "sim/indesign/model/Result.h"

#include <QString>
#include <QStringList>

namespace bench {

// Writes the document into an existing folder; answers its path.
sim::indesign::Result<QString> writeLoadDocument(
    const QString& folder, int graphicCount, const QStringList& pictures);

} // namespace bench
