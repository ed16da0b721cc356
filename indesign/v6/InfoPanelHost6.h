#pragma once

// The version 6 application's information panel requests: handlers of the bundle's compiled
// script CalledMethods, run by CallASRoutine with the graphic's id. The print setting takes the
// print pop-up's item (1 print, 2 suppress printout), show in document 0. Synchronous; the
// panel re-reads the picture afterwards, so the list shows what InDesign holds.

#include "browser/tools/info/InfoPanelHost.h"

class InfoPanelHost6 final : public InfoPanelHost {
public:
    void setPicturePrintStatus(const QVariantMap& arguments) override;
    void revealPictureInDocument(const QVariantMap& arguments) override;
};
