#pragma once

// Filling a scan's records on worker threads: fixed slices of the positions, each made ready
// in order on the calling thread (the host's requests, the files) and then filled in place by
// whichever worker takes it, handed back to the calling thread in their order so the lists'
// counts only ever cover filled records.

#include <QtGlobal>

#include <functional>

namespace indesign {

// Positions per slice after the first, which is the first record alone: the window shows a
// record as soon as there is one.
inline constexpr qsizetype kRecordsPerSlice = 2048;

struct SliceSteps {
    // On the calling thread, slice after slice.
    std::function<void(qsizetype begin, qsizetype end)> prepare;
    // On a worker, once the slice is prepared.
    std::function<void(qsizetype begin, qsizetype end)> fill;
    // On the calling thread, for each slice in order once it and every slice before it are
    // filled: between preparing slices and after the last.
    std::function<void(qsizetype end)> filled;
};

// The steps for slices covering [0, count).
void fillInSlices(qsizetype count, const SliceSteps& steps);

} // namespace indesign
