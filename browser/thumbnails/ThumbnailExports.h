#pragma once

// The host's exports of a placed graphic's preview, which the thumbnail run asks for when
// Quick Look cannot show a picture from its own file. Each deliverable gives its form. Called
// on the thumbnail thread, one call at a time. The arguments hold "indesignPath" (the host
// application's path), "thePictureID" (the graphic) and "exportedFilePath" (an HFS path).

#include <QVariant>
#include <QVariantMap>

class ThumbnailExports {
public:
    virtual ~ThumbnailExports() = default;
    // "exportedFilePath" is the cache folder; the answer's item 0 is the name of the file
    // written there (percent escapes allowed), nothing on failure.
    virtual QVariant exportImageForWeb(const QVariantMap& arguments) = 0;
    // "exportedFilePath" is the JPEG file to write.
    virtual QVariant exportNoDiskPicture(const QVariantMap& arguments) = 0;
};
