#pragma once

// The version 7 application's thumbnail exports: the InDesign script object's, whose Apple
// events watch the run's cancel flag. The script object may be called from the thumbnail
// thread.

#include "browser/thumbnails/ThumbnailExports.h"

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
};
