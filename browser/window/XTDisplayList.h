#pragma once

// The XTensions' forms of the display list and of the picture count text. Their window has no
// find-in-list field, and a picture keeps the thumbnail its box was exported to when the
// list is rebuilt or sorted again: it is not exported again.

#include "browser/core/picinfo.h"

#include <QString>

#include <span>

namespace xtension {

// The full list under the show filters of the preferences (master pages, pasteboard,
// duplicates by path among pictures with a disk file), thumbnail marks kept, written over the
// display records from the first on (room for as many as full); answers how many.
qint64 BuildXTensionDisplayList(std::span<const picinfo> full, std::span<picinfo> display);

// "Displaying <n> pictures; <m> selected", whatever the numbers.
QString XTensionPictureCountText(qint64 displayCount, qint64 selectedCount);

} // namespace xtension
