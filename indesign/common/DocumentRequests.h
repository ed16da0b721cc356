#pragma once

// The document-level questions every InDesign layer asks, each one Apple event to the
// InDesign at the path; nothing when it cannot be had (InDesign gone, an error, a time-out).
// Answers are the values the window's callbacks take.

#include "indesign/common/InDesignRequests.h"
#include "indesign/common/InDesignVocabulary.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace indesign {

// Whether InDesign shows a modal dialog; false when it does not say.
bool modalDialogShowing(InDesignRequests& requests, const QString& indesignPath);
std::optional<qint64> documentCount(InDesignRequests& requests, const QString& indesignPath);

// What the window stores of the front document before its graphics are read: its name and
// units; per page the graphic ids, the name and (as a one-item list) the section prefix; per
// spread the pasteboard's graphic ids and (as a one-item list) its first page; per master
// spread its graphic ids and (as a one-item list) its name.
struct DocumentGlobals {
    QString name;
    qint64 horizontalUnits = 0;
    qint64 verticalUnits = 0;
    QVariantList idsPerPage, pageNames, prefixesPerPage;
    QVariantList idsPerSpread, firstPages;
    QVariantList idsPerMaster, masterNames;
};
struct DocumentGlobalsAnswer {
    std::optional<DocumentGlobals> globals;
    QString problem; // without globals: why
};
DocumentGlobalsAnswer documentGlobals(InDesignRequests& requests, const QString& indesignPath);
// The same in two steps, for one sent with others: the event, of the document given (else the
// front one), and its reply read.
AppleEvent documentGlobalsEvent(AEDesc document = {});
DocumentGlobalsAnswer documentGlobalsOf(const ae::Reply& reply);

// The paths of the open documents' files, the front document first.
std::optional<QVariantList> documentPaths(InDesignRequests& requests, const QString& indesignPath);
// The front document's file, asked through the application's active-document property.
std::optional<QString> frontDocumentPath(InDesignRequests& requests, const QString& indesignPath,
    DescType activeDocumentProperty = pActiveDocument);
// Brings the document to the front by setting the application's active-document property
// (each version's glue has its own code for it).
bool setActiveDocument(InDesignRequests& requests, const QString& indesignPath,
    DescType activeDocumentProperty, AEDesc document);
// The ids of the front document's graphics, and of those selected in it.
std::optional<QVariantList> allGraphicIDs(InDesignRequests& requests, const QString& indesignPath);
std::optional<QVariantList> selectedGraphicIDs(
    InDesignRequests& requests, const QString& indesignPath);
bool saveFrontDocument(InDesignRequests& requests, const QString& indesignPath);

// The values of a list of ids, as the callbacks take them.
QVariantList idListOf(const AEDesc& ids);

} // namespace indesign
