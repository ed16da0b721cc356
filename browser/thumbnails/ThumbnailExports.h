#pragma once

// The host's exports of a placed graphic's preview, which the thumbnail run and the
// information panel's previews ask for when Quick Look cannot show a picture from its own
// file. Each deliverable gives its form. Called from background threads, the thumbnail
// run's and the previews' at the same time: the form takes them to the host one at a time
// (a host that takes requests on its main thread only is asked there, by the thumbnail run
// and the previews alike). The arguments hold "indesignPath" (the host application's path),
// "thePictureID" (the graphic), "fullListIndex" (the index of the picture's full-list record,
// where known: not for previews) and "exportedFilePath" (an HFS path).
//
// Once `canceled` is set (the run is being stopped, the preview is no longer wanted) an
// export stops waiting for the host, or for its turn, at once and answers nothing; the host's
// late answer is dropped.

#include <QVariant>
#include <QVariantMap>

#include <atomic>

class ThumbnailExports {
public:
    virtual ~ThumbnailExports() = default;
    // True for a host that takes requests on its main thread only (a plug-in inside it): the
    // run then exports there, one picture after the other, and the window waits for it.
    virtual bool exportsOnMainThread() const { return false; }
    // "exportedFilePath" is the cache folder; the answer's item 0 is the name of the file
    // written there (percent escapes allowed), nothing on failure.
    virtual QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled)
        = 0;
    // "exportedFilePath" is the JPEG file to write.
    virtual QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled)
        = 0;
};
