#pragma once

// The memory a step of a benchmark needs at its peak beyond what was in use before it, read
// from /proc/self/status.

#include <QtGlobal>

// Large blocks always mapped and given back on release, so that what one step freed is not
// counted as in use before the next. Called once, before the first step.
void mapLargeBlocks();

class PeakMemory {
public:
    // Notes the memory in use and resets the peak to it.
    PeakMemory();
    // The peak since then less the memory in use then.
    qint64 extraBytes() const;

private:
    qint64 before_;
};
