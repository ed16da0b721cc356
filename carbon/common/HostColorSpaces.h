#pragma once

// The colour model codes the Carbon-era records give the host's colour spaces of a picture:
// grey 1, RGB 4, CMYK 6; nothing for any other space.

#include <cstdint>
#include <optional>

namespace carbon {

std::optional<std::int32_t> ColorModelOfHostSpace(std::uint32_t space);

} // namespace carbon
