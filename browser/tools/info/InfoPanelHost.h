#pragma once

// What the information panel asks of the host besides the exports of previews (which go
// through the host's ThumbnailExports, the one channel the thumbnail run uses too). Each
// deliverable gives its form. Main thread. The arguments hold "indesignPath" (the host
// application's path) and "thePictureID" (the graphic).

#include <QVariantMap>

class InfoPanelHost {
public:
    virtual ~InfoPanelHost() = default;
    // "changeToPrint": 1 makes the graphic print, 0 suppresses its printout. The host has
    // changed it when the call returns; nothing is read back.
    virtual void setPicturePrintStatus(const QVariantMap& arguments) = 0;
    // The host shows the graphic in its document.
    virtual void revealPictureInDocument(const QVariantMap& arguments) = 0;
};
