#pragma once

// The browser's exports of a placed graphic's preview (browser/thumbnails/ThumbnailExports.h)
// as the InDesign layers send them, each one Apple event to the InDesign the arguments name:
// "thePictureID" the graphic of the front document, "exportedFilePath" the folder of a web
// export or the JPEG file to write (HFS or POSIX).
//
// The thumbnail run and the information panel's previews ask from their own threads at the
// same time; an application's exports take turns, one at a time, and a caller waiting for its
// turn gives up as soon as its cancel flag is set, as its sends do once they are out.

#include "indesign/common/InDesignRequests.h"

#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace indesign {

// A one-item list with the name of the file written into the folder; nothing when the
// arguments name no graphic or folder, or InDesign answered no name.
QVariant exportForWebAnswer(
    InDesignRequests& requests, const QVariantMap& arguments, std::chrono::milliseconds timeout);
// True when InDesign answered the export as JPG; nothing otherwise.
QVariant exportAsJPEGAnswer(
    InDesignRequests& requests, const QVariantMap& arguments, std::chrono::milliseconds timeout);

class ExportTurns {
public:
    // The export, once this caller's turn has come, its sends watching the flag; nothing
    // when the flag was set first.
    QVariant inTurn(const std::atomic_bool& canceled, const std::function<QVariant()>& exporting);

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool taken_ = false;
};

} // namespace indesign
