#pragma once

// The command lines of find and bfs that search the tree as our search does: hidden items and
// bundle extensions pruned, the tree's sought names printed.

#include "bench/folder-walk/PictureTree.h"

#include <string>
#include <vector>

std::vector<std::string> findCommand(const char* program, const PictureTree& tree);
