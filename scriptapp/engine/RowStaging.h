#pragma once

// Where the script side's values for one graphic go: the engine's staging record, or, while a
// load stages its rows on several threads (FullListLoad), the record of the slice this thread
// stages. A slice also keeps which of its texts had no exact Mac OS Roman form, so that the
// engine's note of them ends as a load row by row leaves it.

#include "scriptapp/engine/picinfo.h"

#include <map>
#include <memory>

namespace scriptapp {

// This thread's staging record.
picinfo& StagingRecord();
// Notes whether the text last set for the value id had an exact form.
void NoteTextValueExactness(SInt32 id, bool exact);

// The staging of one slice of rows on this thread, from construction to destruction: a
// zeroed record, and no text noted.
class SliceStaging {
public:
    SliceStaging();
    ~SliceStaging();
    SliceStaging(const SliceStaging&) = delete;
    SliceStaging& operator=(const SliceStaging&) = delete;

    picinfo& record() { return *record_; }
    void note(SInt32 id, bool exact) { exactness_[id] = exact; }
    // The slice's last note of each id, applied to the engine's (on the main thread).
    static void applyNotes(const std::map<SInt32, bool>& exactness);
    std::map<SInt32, bool> takeNotes() { return std::move(exactness_); }

private:
    std::unique_ptr<picinfo> record_;
    std::map<SInt32, bool> exactness_;
    SliceStaging* outer_;
};

} // namespace scriptapp
