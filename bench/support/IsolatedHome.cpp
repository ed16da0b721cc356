/*
 * Creates a uniquely named temporary folder and builds the home and XDG folders inside it,
 * pointing each environment variable at its folder in the same loop. The environment belongs to
 * the whole process, so the call has to come before anything reads these variables.
 */
#include "bench/support/IsolatedHome.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

std::optional<fs::path> isolatedHome()
{
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "orvella-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    const fs::path root = pattern;
    const struct {
        const char* variable;
        const char* folder;
    } layout[] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "home/.config" },
        { "XDG_CACHE_HOME", "home/.cache" }, { "XDG_DATA_HOME", "home/.local/share" },
        { "XDG_RUNTIME_DIR", "run" } };
    std::error_code error;
    for (const auto& entry : layout) {
        fs::create_directories(root / entry.folder, error);
        setenv(entry.variable, (root / entry.folder).c_str(), 1);
    }
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace, error);
    return error ? std::nullopt : std::optional(root);
}

} // namespace bench
