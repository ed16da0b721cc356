#pragma once

// The version 7 application's exports of previews: the InDesign script object's, whose Apple
// events watch the caller's cancel flag. The thumbnail thread and the information panel's
// preview threads ask at the same time; the exports reach InDesign one at a time, and a
// caller waiting for its turn gives up as soon as its flag is set.

#include "browser/thumbnails/ThumbnailExports.h"

#include <condition_variable>
#include <mutex>

class InDesignScript;

class ThumbnailExports7 final : public ThumbnailExports {
public:
    explicit ThumbnailExports7(InDesignScript& script);

    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override;

private:
    // The export, once this caller's turn has come; nothing when it was canceled first.
    template <typename Export> QVariant inTurn(const std::atomic_bool& canceled, Export exporting);

    InDesignScript& script_;
    std::mutex turnMutex_;
    std::condition_variable turnEnded_;
    bool turnTaken_ = false;
};
