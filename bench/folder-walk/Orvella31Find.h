#pragma once

// The version 3.1 application's Find over the generated tree as its user waits for it: from
// the click (action 512) to the Find button enabled again, the rows and the chasing arrows'
// scripts run on the script side's window "Main"; the tree as a volume without catalog search,
// walked folder by folder, beside find with the same case-sensitive fragment; and as a volume
// that offers the catalog search, beside the version 7 XTension's catalog search.

#include "bench/folder-walk/PictureTree.h"

// Prints its figures; false when the walk and find disagree.
bool orvella31Find(const PictureTree& tree, int runs);
