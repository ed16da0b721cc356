#pragma once

// The document scan's second half, on a thread of its own, so that the main thread does
// nothing but ask the host: while it asks about the next boxes, the records the host has told
// about are completed (on several threads) and their files read, and each complete record is
// copied into the display list. The main thread takes the records in order once complete.

#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

namespace xtension {

class XTScanCompletion {
public:
    // Completes record i of the full list from what the host told (any thread, one record
    // alone) and answers what its file is to be read for.
    using Derive = std::function<PictureFileRequest(std::size_t i)>;

    // Completes full[i] by derive(i) and then by what its file says; display has room for
    // as many records.
    XTScanCompletion(std::span<picinfo> full, std::span<picinfo> display, Derive derive,
        const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules);
    // Stops after the records in hand.
    ~XTScanCompletion();
    XTScanCompletion(const XTScanCompletion&) = delete;
    XTScanCompletion& operator=(const XTScanCompletion&) = delete;

    // The records before `end` hold what the host told; the main thread touches them no more.
    void told(std::size_t end);
    // Waits until more than `count` records are complete (count below the records told);
    // answers how many are.
    std::size_t waitForMoreThan(std::size_t count);

private:
    void run();
    void apply(std::size_t from, std::size_t to, PictureFileReader& reader,
        const std::vector<PictureFileRequest>& requests);

    const std::span<picinfo> full_;
    const std::span<picinfo> display_;
    const Derive derive_;
    const PictureStatusProfile& profile_;
    const MetadataSizeRules sizeRules_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t told_ = 0;
    std::size_t complete_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the members it uses are made
};

} // namespace xtension
