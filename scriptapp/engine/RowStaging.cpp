/*
 * Sends staged values and text notes to the slice active on this thread, or to the engine's own
 * state when there is none. A thread-local pointer, switched by SliceStaging's constructor and
 * destructor, makes the choice.
 */
#include "scriptapp/engine/RowStaging.h"

#include "scriptapp/engine/EngineState.h"

#include <utility>

namespace scriptapp {
namespace {

thread_local SliceStaging* tSlice = nullptr;

} // namespace

picinfo& StagingRecord()
{
    return tSlice ? tSlice->record() : G_PICINFO_FROMINDESIGN;
}

void NoteTextValueExactness(SInt32 id, bool exact)
{
    if (tSlice)
        tSlice->note(id, exact);
    else if (exact)
        gScriptEngine.inexactTextValues.erase(id);
    else
        gScriptEngine.inexactTextValues.insert(id);
}

SliceStaging::SliceStaging()
    : record_(std::make_unique<picinfo>())
    , outer_(std::exchange(tSlice, this))
{
}

SliceStaging::~SliceStaging()
{
    // Brings back the slice that was active before, so nested slices must end in reverse order, on
    // the thread that made them.
    tSlice = outer_;
}

void SliceStaging::applyNotes(const std::map<SInt32, bool>& exactness)
{
    // No slice may be active on this thread, or the notes would land in it instead of the engine's
    // set.
    for (const auto& [id, exact] : exactness)
        NoteTextValueExactness(id, exact);
}

} // namespace scriptapp
