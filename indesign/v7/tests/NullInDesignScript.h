/*
 * Implements the whole script interface with empty answers: questions give false or an invalid
 * QVariant, and the loading and setting calls return without touching anything. It holds no state,
 * so calls may come in any order and leave no trace for a later one. A derived fake overrides just
 * the calls its test is about and inherits silence for the others.
 */
#pragma once

// A script object that answers nothing: no InDesign, no documents, no graphics. The test fakes
// derive from it and answer what their tests need.

#include "indesign/v7/InDesignScript.h"

class NullInDesignScript : public InDesignScript {
public:
    // False lets a caller go on at once; a fake that tests the wait for a dialog has to override
    // this.
    bool isModalDialogOpen(const QString&) override { return false; }
    // An invalid QVariant, not a zero: isValid() tells the two apart, while toInt() gives 0 for
    // both.
    QVariant getNumberOfDocuments(const QString&) override { return {}; }
    // Nothing is written here or in the other void calls, so whatever globals a test set
    // beforehand keep their values.
    void loadDocumentGlobals(const QString&) override { }
    void loadDocumentPaths(const QString&) override { }
    void setInDesignDocumentByName(const QVariantMap&) override { }
    void getFrontDocumentPath(const QString&) override { }
    QVariant getAllGraphicIDs(const QString&) override { return {}; }
    void getSelectedImageIDs(const QString&) override { }
    bool saveFrontDocument(const QString&) override { return false; }
    QVariant getAllGraphics(const QString&) override { return {}; }
    QVariant getAllItemLinks(const QString&) override { return {}; }
    QVariant getOneGraphicProperties(const QVariantMap&) override { return {}; }
    QVariant getOneGraphiItemLink(const QVariantMap&) override { return {}; }
    QVariant getTranslateKeyString(const QVariantMap&) override { return {}; }
    QVariant graphicIsNoFile(const QVariantMap&) override { return {}; }
    QVariant graphicIsMovie(const QVariantMap&) override { return {}; }
    QVariant linkDataForPictureID(const QVariantMap&) override { return {}; }
    QVariant linkDataForMovieWithPictureID(const QVariantMap&) override { return {}; }
    QVariant colorSpaceForPictureID(const QVariantMap&) override { return {}; }
    QVariant layerForPictureID(const QVariantMap&) override { return {}; }
    QVariant colorProfileForPictureID(const QVariantMap&) override { return {}; }
    QVariant resolutionForPictureID(const QVariantMap&) override { return {}; }
    QVariant effectiveResolutionForPictureID(const QVariantMap&) override { return {}; }
    QVariant exportImageForWeb(const QVariantMap&) override { return {}; }
    QVariant exportNoDiskPicture(const QVariantMap&) override { return {}; }
    QVariant setPicturePrintStatus(const QVariantMap&) override { return {}; }
    QVariant revealPictureInDocument(const QVariantMap&) override { return {}; }
    QVariant updateOnePicture(const QVariantMap&) override { return {}; }
    // Reads as false through toBool(), so a relink counts as not done unless a fake answers
    // otherwise.
    QVariant relinkPictureWithNewPath(const QVariantMap&) override { return {}; }
    QVariant relinkRenamedPicture(const QVariantMap&) override { return {}; }
    QVariant isDocumentOpen(const QVariantMap&) override { return {}; }
    QVariant relinkRenamedPictures(const QVariantMap&) override { return {}; }
    QVariant linksForPictureIDs(const QVariantMap&) override { return {}; }
    QVariant saveDocument(const QVariantMap&) override { return {}; }
};
