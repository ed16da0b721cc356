#pragma once

// The XTensions' thumbnail exports: QuarkXPress exports the picture's box as a PNG file into
// the thumbnail folder. The host takes requests on its main thread only, so the browser's run
// asks them there; asked from any other thread, they export nothing and answer nothing.

#include "browser/thumbnails/ThumbnailExports.h"
#include "xtension/common/XTHost.h"

namespace xtension {

// "thumbnail_<n>.png", n being the picture's full-list index + 1.
QString XTensionThumbnailFileName(qint64 fullListIndex);

class XTThumbnailExports final : public ThumbnailExports {
public:
    explicit XTThumbnailExports(const XTHost& host);

    bool exportsOnMainThread() const override { return true; }
    // Exports the box "thePictureID" as XTensionThumbnailFileName("fullListIndex"); the
    // answer's item 0 is that name, nothing when the export failed. Without an index (a
    // preview) the file goes into the folder "exportedFilePath" names.
    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;
    // Exports the box into the file "exportedFilePath" names in the thumbnail folder (a
    // preview: into that file wherever it is); the file is the result.
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;

private:
    bool exportBox(const QVariantMap& arguments, const QString& fileName) const;

    const XTHost& host_;
};

} // namespace xtension
