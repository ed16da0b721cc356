#pragma once

// The links of renamed pictures as a host form that keeps the picture lists current tells
// them: each picture read again into the lists (the deliverable's scan of that one picture),
// then its record there.

#include "browser/tools/rename/RenameHost.h"

#include <span>
#include <vector>

// A picture the full list does not hold is left out. Main thread only.
std::vector<RenameLinkState> ReadListedLinksAgain(std::span<const qint64> pictureIDs);
