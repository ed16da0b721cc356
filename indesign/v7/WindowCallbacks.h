#pragma once

// The class operations the InDesign script object calls back, handed on to the window's and
// the list controller's callbacks and to the search and link tools.

#include "indesign/v7/InDesignScript.h"

class WindowCallbacks final : public InDesignScriptCallbacks {
public:
    void StoreDocumentsPaths(const QVariantList& posixPaths) override;
    void StoreFrontDocumentPath(const QString& posixPath) override;
    void StoreDocumentInfo(
        const QString& documentName, qint64 horizontalUnits, qint64 verticalUnits) override;
    void StorePageInfo(const QVariantList& graphicIDsPerPage, const QVariantList& pageNames,
        const QVariantList& sectionNamesPerPage) override;
    void StoreDocumentSpreadInfo(
        const QVariantList& graphicIDsPerSpread, const QVariantList& firstPagesPerSpread) override;
    void StoreMasterSpreadInfo(
        const QVariantList& graphicIDsPerMaster, const QVariantList& namesPerMaster) override;
    void StoreLoadingDocumentGlobalsError(qint64 errorNumber, const QString& message) override;
    QString GetCurrentInDesignAppPath() override;
    void StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs) override;
    void SetNewPictureID(qint64 oldID, qint64 newID) override;
    void SetRelinkingFailed() override;
};
