#pragma once

// Whether the host took a relink. The host's answer to a relink request proves nothing, so
// the picture is read again from the host and the relink counts only when the picture now
// links the new path and is no longer missing.

#include <QString>

// Re-reads the picture at the full-list index (the deliverable's scan, transfer type 1, under
// the id that record holds now: the host may have given it a new one) and answers whether it
// links newPath exactly and is not missing. False for an index outside the full list.
bool RelinkTookEffect(qint64 fullListIndex, const QString& newPath);
