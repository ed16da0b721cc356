#pragma once

// Where the search looks: every mounted local volume, one of them, or a chosen folder, as the
// scope pop-up offers them. The pop-up's items, in order: "All Volumes" (row 0), a separator,
// one item per volume (rows 2 to n + 1), a separator, the folder item (n + 3: the chosen
// folder, or "[No Recent Folder]" disabled) and "Choose Folder..." (n + 4, the last).
//
// The choice is stored as the pop-up's row ("selectedVolumeRow"), which names another item
// once the volumes change. So the scope also remembers what the user chose, and a stored row
// that no longer names it falls back to all volumes (and the panel says so) rather than
// search somewhere else; no row ever reads outside the volume list.

#include "browser/tools/search/MissingImageSearch.h"
#include "platform/filemanager/VolumeTable.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The volume list holds at most this many (G_VOLUMES).
inline constexpr std::size_t kMaximumSearchVolumes = 1000;

inline const QString kAllVolumesTitle = QStringLiteral("All Volumes");
inline const QString kNoRecentFolderTitle = QStringLiteral("[No Recent Folder]");
inline const QString kChooseFolderTitle = QStringLiteral("Choose Folder...");

// The offered volumes (getMountedVolumes): in the file manager's order, those whose file
// system can be read (statvfs) and that are no "autofs" mount, at most kMaximumSearchVolumes.
std::vector<SearchRoot> MountedSearchVolumes();
std::vector<SearchRoot> SearchVolumesOf(const std::vector<filemanager::Volume>& volumes,
    const std::function<bool(const QString& mountPoint)>& fileSystemReadable);

struct ScopeItem {
    enum class Kind { allVolumes, separator, volume, folder, chooseFolder };
    Kind kind;
    QString title;
    QString path; // of a volume or the chosen folder
    bool enabled = true;

    bool operator==(const ScopeItem&) const = default;
};

// The pop-up's items; chosenFolder is the folder when one is chosen.
std::vector<ScopeItem> ScopePopUpItems(
    const std::vector<SearchRoot>& volumes, const std::optional<SearchRoot>& chosenFolder);

inline qint64 ScopeFolderRow(std::size_t volumeCount)
{
    return qint64(volumeCount) + 3;
}

// What the user chose.
struct ScopeChoice {
    enum class Kind { allVolumes, volume, folder };
    Kind kind = Kind::allVolumes;
    QString volumePath; // the volume's mount point; "" when it is not known

    bool operator==(const ScopeChoice&) const = default;
};

// What the row names among these volumes; none for a separator, the chooser, the folder item
// while no folder is chosen, and rows outside the pop-up.
std::optional<ScopeChoice> ScopeChoiceOfRow(
    qint64 row, const std::vector<SearchRoot>& volumes, bool folderChosen);

// What a row stored with storedVolumeCount volumes named, now that these volumes are read:
// the same volume only when there are as many as then (else it is not known), the folder
// when the row was the folder item then, all volumes for any other row. A count of 0 (the
// volumes never read) reads the row among these volumes.
ScopeChoice StoredScopeChoice(qint64 row, qint64 storedVolumeCount,
    const std::vector<SearchRoot>& volumes, bool folderChosen);

struct ResolvedScope {
    ScopeChoice choice; // what is searched
    qint64 row = 0; // the row that names it
    std::vector<SearchRoot> roots;
    bool fellBack = false; // the row no longer named what the user chose
};

// The roots of the stored row when it names what the user chose; else all volumes.
ResolvedScope ResolveSearchScope(qint64 row, const std::vector<SearchRoot>& volumes,
    const std::optional<SearchRoot>& chosenFolder, const ScopeChoice& chosen);

// The remarks field's note on a fallback from what was chosen.
QString ScopeFallbackRemark(const ScopeChoice& chosen, bool folderStillChosen);
