#pragma once

// The application's search for one name, absent and found three times, beside bfs with the
// same prune, the first run of each and then runs interleaved; prints the lines "one name absent:
// ours/bfs R" and "one name found: ours/bfs R" (medians) and a table row of each. False when bfs is
// not installed or a result differs.

#include "bench/folder-walk/PictureTree.h"

bool oneNameSearches(const PictureTree& tree, int runs);
