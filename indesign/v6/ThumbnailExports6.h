#pragma once

// The version 6 application's exports of thumbnails and previews: InDesign asked directly
// through the glue, each export with a time-out of 10 seconds, taking turns
// (indesign/common/GraphicExports.h). A picture without a disk file is exported as JPG to the
// file it is given; any other for the web into the folder, InDesign answering the file's name
// as item 0 of a list.

#include "browser/thumbnails/ThumbnailExports.h"
#include "indesign/common/GraphicExports.h"

class ThumbnailExports6 final : public ThumbnailExports {
public:
    // The glue must outlive the exports.
    explicit ThumbnailExports6(indesign::InDesignRequests& glue);

    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;

private:
    indesign::InDesignRequests& glue_;
    indesign::ExportTurns turns_;
};
