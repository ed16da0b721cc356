#pragma once

// The version 7 application's exports of previews: the InDesign script object's, taking turns
// (indesign/common/GraphicExports.h).

#include "browser/thumbnails/ThumbnailExports.h"
#include "indesign/common/GraphicExports.h"

class InDesignScript;

class ThumbnailExports7 final : public ThumbnailExports {
public:
    explicit ThumbnailExports7(InDesignScript& script);

    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;

private:
    InDesignScript& script_;
    indesign::ExportTurns turns_;
};
