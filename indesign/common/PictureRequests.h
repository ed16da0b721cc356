#pragma once

// The changes to one graphic every InDesign layer asks for, each one Apple event to the
// InDesign at the path. The graphic is named by its id in the front document unless a
// document is given.

#include "indesign/common/InDesignRequests.h"

#include <QString>

#include <optional>

namespace indesign {

ae::Reply setGraphicPrints(
    InDesignRequests& requests, const QString& indesignPath, qint64 id, bool prints);
// Selects the graphic alone and shows it.
ae::Reply revealGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id);
// The replies of update, relink and embedding answer the graphic's id afterwards.
ae::Reply updateGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id);
AppleEvent relinkEvent(qint64 id, const QString& posixPath, AEDesc document = frontDocument());
ae::Reply relinkGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixPath, AEDesc document = frontDocument());
ae::Reply embedGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id);

// The id a successful update, relink or embedding gave the graphic, when it is not the old one.
std::optional<qint64> changedID(qint64 oldID, const ae::Reply& reply);

} // namespace indesign
