#pragma once

// The File Manager search of the version 6 deliverables over the generated tree, as the user
// waits for it (the background run, its matches handed to the main thread, until its end is):
// the tree as a volume without catalog search, walked folder by folder by catalog index,
// beside find with the same case-sensitive fragment and hidden items included; and as a
// volume that offers the catalog search, beside the version 7 XTension's catalog search.

#include "bench/folder-walk/PictureTree.h"

// Prints its figures; false when the walk and find disagree.
bool fileManagerWalks(const PictureTree& tree, int runs);
