#pragma once

// The document-level requests an InDesign window form makes of InDesign, whatever way a
// version reaches it (the version 7 script object, the older glue). Synchronous, on the main
// thread; answers that are documents' state come back through the version's callbacks
// (Window's class operations) before the call returns.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class InDesignDocuments {
public:
    virtual ~InDesignDocuments() = default;

    // Document level; the argument is the InDesign application's path.
    virtual bool isModalDialogOpen(const QString& indesignPath) = 0;
    virtual QVariant getNumberOfDocuments(const QString& indesignPath) = 0;
    virtual void loadDocumentGlobals(const QString& indesignPath) = 0;
    virtual void loadDocumentPaths(const QString& indesignPath) = 0;
    // Brings a document to the front: "documentPath" (its full POSIX path) chooses it, so two
    // open documents with one name in different folders are told apart; "documentName" is
    // kept for the record.
    virtual void setInDesignDocumentByName(const QVariantMap& arguments) = 0;
    virtual void getFrontDocumentPath(const QString& indesignPath) = 0;
    virtual QVariant getAllGraphicIDs(const QString& indesignPath) = 0;
    virtual void getSelectedImageIDs(const QString& indesignPath) = 0;
    virtual bool saveFrontDocument(const QString& indesignPath) = 0;
};
