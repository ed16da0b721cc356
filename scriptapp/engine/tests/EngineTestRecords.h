#pragma once

// Records and lists made by the engine's tests.

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/picinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace scriptapp::testing {

inline picinfo RecordWithID(SInt32 firstKeyID, SInt32 secondKeyID = 0)
{
    picinfo record;
    std::memset(&record, 0, sizeof record);
    record.firstKeyID = firstKeyID;
    record.secondKeyID = secondKeyID;
    return record;
}

// Both lists allocated for the ids, the full list holding them in order and the display list
// the given ids (rows of the full list's records, by id).
inline void LoadLists(const std::vector<SInt32>& fullIDs, const std::vector<SInt32>& displayIDs)
{
    G_FULLPICCOUNT = SInt32(fullIDs.size());
    ASSERT_EQ(InitializePictureListsInMemory(G_FULLPICCOUNT), noErr);
    for (std::size_t row = 0; row < fullIDs.size(); ++row)
        G_FULLPICLIST.store(SInt32(row), RecordWithID(fullIDs[row], SInt32(row)));
    G_DISPLAYPICCOUNT = SInt32(displayIDs.size());
    for (std::size_t row = 0; row < displayIDs.size(); ++row)
        G_DISPLAYPICLIST.store(SInt32(row), RecordWithID(displayIDs[row], SInt32(100 + row)));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScriptEngineState(); }
    void TearDown() override { ResetScriptEngineState(); }
};

} // namespace scriptapp::testing
