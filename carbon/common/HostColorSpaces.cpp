#include "carbon/common/HostColorSpaces.h"

namespace carbon {

namespace {

// The host's codes: "QGRY", "QRGB" and "QCMK" as its bytes lie in memory.
constexpr std::uint32_t kGray = 0x59524751;
constexpr std::uint32_t kRGB = 0x42475251;
constexpr std::uint32_t kCMYK = 0x4B4D4351;

} // namespace

std::optional<std::int32_t> ColorModelOfHostSpace(std::uint32_t space)
{
    switch (space) {
    case kGray:
        return 1;
    case kRGB:
        return 4;
    case kCMYK:
        return 6;
    default:
        return std::nullopt;
    }
}

} // namespace carbon
