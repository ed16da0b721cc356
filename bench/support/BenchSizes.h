#pragma once

// The sizes a benchmark runs at: its arguments, each at least 1, or the defaults without any.

#include <algorithm>
#include <cstdlib>
#include <vector>

inline std::vector<int> benchSizes(int argc, char** argv, std::vector<int> defaults)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    return sizes.empty() ? defaults : sizes;
}
