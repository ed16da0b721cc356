#pragma once

// The XTension search panel's scope pop-up: "All Volumes" (row 0), a separator, one item per
// volume of G_VOLUMES (rows 2 to n + 1), a separator, the folder item (row n + 3) and
// "Select Root Folder..." (row n + 4, the last). The stored row ("selectedVolumeRow") is read
// against the volumes as they are now: a row that names no searchable item is row 0.

#include "browser/tools/search/SearchScope.h"
#include "browser/tools/search/XTSearchEngine.h"

#include <QString>

#include <optional>
#include <vector>

namespace xtension {

inline const QString kXTNoFolderTitle = QStringLiteral("[No folder]");
inline const QString kXTUnknownFolderTitle = QStringLiteral("Folder: ?");
inline const QString kXTSelectRootFolderTitle = QStringLiteral("Select Root Folder...");

// The items (ScopeFolderRow gives the folder's row; the chooser is Kind::chooseFolder);
// chosenFolder is the folder's path when one is chosen ("" for a chosen folder whose path is
// none). With unknownPathTitles a volume without a path reads "?" and a chosen folder
// without one "Folder: ?".
std::vector<ScopeItem> XTScopePopUpItems(const std::vector<XTSearchVolume>& volumes,
    const std::optional<QString>& chosenFolder, bool unknownPathTitles);

// The row, or 0 when it names a separator, the chooser, an unchosen folder or nothing.
qint64 XTSearchableScopeRow(qint64 row, std::size_t volumeCount, bool folderChosen);

// The request's scope and volumes for a searchable row.
void SetRequestScope(XTSearchRequest& request, qint64 row,
    const std::vector<XTSearchVolume>& volumes, const QString& folderPath);

} // namespace xtension
