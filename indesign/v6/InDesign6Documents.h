#pragma once

// The version 6 application's document-level requests: the document count and the document
// switch through the glue (Apple events to InDesign), the modal state, the document globals,
// the document paths, the selection and the save through the handlers of "CalledMethods",
// whose answers come back through the class operations before each call returns.

#include "indesign/common/InDesignDocuments.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ScriptChannel.h"

class InDesign6Documents final : public InDesignDocuments {
public:
    // What the globals handler reports when the globals cannot be had: the load stops.
    static constexpr qint64 kDocumentGlobalsError = 30486;

    // Both must outlive the form.
    InDesign6Documents(indesign::InDesignRequests& glue, const ScriptChannel& channel);

    bool isModalDialogOpen(const QString& indesignPath) override;
    QVariant getNumberOfDocuments(const QString& indesignPath) override;
    // A handler that did not run stops the load as its error 30486 does, saying why.
    void loadDocumentGlobals(const QString& indesignPath) override;
    void loadDocumentPaths(const QString& indesignPath) override;
    // By the document's full path ("documentPath"), else its name.
    void setInDesignDocumentByName(const QVariantMap& arguments) override;
    void getFrontDocumentPath(const QString& indesignPath) override;
    QVariant getAllGraphicIDs(const QString& indesignPath) override;
    void getSelectedImageIDs(const QString& indesignPath) override;
    bool saveFrontDocument(const QString& indesignPath) override;

private:
    HandlerOutcome run(const QString& handler) const;

    indesign::InDesignRequests& glue_;
    const ScriptChannel& channel_;
};
