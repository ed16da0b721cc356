#pragma once

// A benchmark's processes in a home and XDG folders of their own: no settings, caches or
// running programs of the user's.

#include <filesystem>
#include <optional>

namespace bench {

// Makes the folders under a new temporary folder and points HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR (mode 0700) at them for this process and
// those it starts; answers the temporary folder, which the caller removes.
std::optional<std::filesystem::path> isolatedHome();

} // namespace bench
