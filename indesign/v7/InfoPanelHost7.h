#pragma once

// The version 7 application's information panel requests: the InDesign script object's.

#include "browser/tools/info/InfoPanelHost.h"

class InDesignScript;

class InfoPanelHost7 final : public InfoPanelHost {
public:
    explicit InfoPanelHost7(InDesignScript& script);

    void setPicturePrintStatus(const QVariantMap& arguments) override;
    void revealPictureInDocument(const QVariantMap& arguments) override;

private:
    InDesignScript& script_;
};
