#pragma once

// The path pull-down of the XTensions' information panel: the components of the selected
// picture's HFS path from the volume (item 1) to the file (the last item), the opposite order
// of the browser's own pull-down. Choosing the file selects it in the file manager; choosing a
// folder opens a window on it.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/tools/info/PathPullDown.h"

#include <optional>
#include <vector>

namespace xtension {

// One item per component, each with the POSIX path of the components up to it (empty when it
// cannot be made), all disabled when disableAll is set.
std::vector<PathPullDownItem> XTPicturePathItems(const QString& hfsPath, bool disableAll);

// The items for the selection: as the browser's for none, several or a picture without a disk
// file; the HFS path's for one with a disk file, disabled when it is missing or embedded.
std::vector<PathPullDownItem> XTPathPullDownItems(
    int selectionType, const picinfo& selected, const PictureStatusProfile& profile);

struct PathChoice {
    enum class Kind { revealFile, openFolder };
    Kind kind;
    QString path;

    bool operator==(const PathChoice&) const = default;
};

// What choosing item `chosen` (1 the first) of itemCount does for the picture's POSIX path:
// the last item reveals the file; another opens the path less as many last components as
// items follow it. None without a path or for an item outside the list.
std::optional<PathChoice> XTPathChoice(const QString& posixPath, int itemCount, int chosen);

} // namespace xtension
