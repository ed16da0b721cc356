#pragma once

// The changes to one graphic every InDesign layer asks for, each one Apple event to the
// InDesign at the path. The graphic is named by its id in the front document unless a
// document is given.

#include "indesign/common/InDesignRequests.h"

#include <QString>

#include <optional>

namespace indesign {

ae::Reply setGraphicPrints(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    bool prints, AEDesc document = frontDocument());
// Selects the graphic alone and shows it.
ae::Reply revealGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    AEDesc document = frontDocument());
// The replies of update, relink and embedding answer the graphic's id afterwards.
ae::Reply updateGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    AEDesc document = frontDocument());
AppleEvent relinkEvent(qint64 id, const QString& posixPath, AEDesc document = frontDocument());
ae::Reply relinkGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixPath, AEDesc document = frontDocument());
ae::Reply embedGraphic(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    AEDesc document = frontDocument());
// InDesign writes a JPEG of the graphic to the file (export as JPG, its options not shown);
// the reply says nothing more.
ae::Reply exportGraphicAsJPEG(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixPath, std::chrono::milliseconds timeout);
// InDesign writes the graphic for the web into the folder; exportedFileName reads the reply.
ae::Reply exportGraphicForWeb(InDesignRequests& requests, const QString& indesignPath, qint64 id,
    const QString& posixFolder, std::chrono::milliseconds timeout);
// The name of the file a web export wrote: item 0 of the list InDesign answers (a text alone
// from a host that answers one); nothing for a failed export or another answer.
std::optional<QString> exportedFileName(const ae::Reply& reply);

// The id a successful update, relink or embedding gave the graphic, when it is not the old one.
std::optional<qint64> changedID(qint64 oldID, const ae::Reply& reply);

} // namespace indesign
