/*
 * Holds the state shared by a running search and works out the kind text of a found row.
 */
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

QString FoundFileKindText(const QString& kind, OSType type)
{
    if (!kind.isEmpty())
        return kind;
    const char bytes[4] = { char(type >> 24), char(type >> 16), char(type >> 8), char(type) };
    // Type 0x4A504547 gives "JPEG"; 0x3F3F3F3F and 0 each have four equal bytes and give
    // "Unknown".
    const bool same = bytes[0] == bytes[1] && bytes[1] == bytes[2] && bytes[2] == bytes[3];
    return same ? QStringLiteral("Unknown") : QString::fromLatin1(bytes, 4);
}

} // namespace carbon
