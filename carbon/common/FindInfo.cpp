#include "carbon/common/FindInfo.h"

namespace carbon {

std::array<findinfo, kFindInfoCapacity> G_FINDINFO;
std::int32_t G_SEARCHTOTALMATCHES = 0;
std::int32_t G_SEQUENTIALMATCHESFOUND = 0;
std::uint8_t G_SEARCHDONE = 0;
std::int32_t G_CHASINGARROWINDEX = 0;

bool FindInfoTableIsFull()
{
    return G_SEARCHTOTALMATCHES >= kFindInfoCapacity;
}

} // namespace carbon
