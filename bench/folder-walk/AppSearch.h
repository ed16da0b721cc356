#pragma once

// The application's missing-picture search (mode 0, exact names) as the user waits for it:
// the search on its own thread, its progress and matches handed to the main thread's event
// loop, from the click to the finished call.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

struct AppSearchFound {
    std::set<std::string> names;
    std::set<std::string> paths;
    std::size_t items = 0;
    std::size_t matches = 0;
};

// Each sought name is one missing picture, so a name sought three times is found three times.
AppSearchFound appSearch(const std::string& root, const std::vector<std::string>& sought);
