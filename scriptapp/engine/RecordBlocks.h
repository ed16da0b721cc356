#pragma once

// Blocks of picture records, kept when a list lets one go and handed to the next list that
// fits in one. A document of tens of thousands of graphics takes hundreds of megabytes of
// records; a fresh block faults in every page again as it is written, which costs more than
// the rest of a load. The blocks' contents are left as they are: a list tracks which of its
// rows it has written.

#include "scriptapp/engine/picinfo.h"

#include <cstdlib>
#include <memory>

namespace scriptapp {

struct RecordBlock {
    struct Free {
        void operator()(picinfo* records) const { std::free(records); }
    };

    std::unique_ptr<picinfo, Free> records;
    SInt32 capacity = 0;
};

// A block of room for at least count records (the smallest kept one that fits, else a new
// one), uninitialised; none when the heap is full.
RecordBlock TakeRecordBlock(SInt32 count);
// Keeps the block for a later list; only the last few given back stay.
void GiveBackRecordBlock(RecordBlock block);

} // namespace scriptapp
