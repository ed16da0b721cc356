#pragma once

// The missing-picture search's engine: the files whose names hold a typed name, on every
// searched volume (by its catalog, or walked item by item where the volume has no catalog
// search) or below a root folder, into G_FINDINFO. It runs on the main thread inside the
// panel's messages: the panel is told of each row and asked to draw its arrows, and one cancel
// (Ctrl+. or Esc) ends the whole Find.

#include "browser/core/RunCancel.h"
#include "carbon/common/FindInfo.h"

#include <functional>
#include <vector>

namespace carbon {

// What the search asks of its panel.
struct SearchPanelHooks {
    std::function<void()> animate; // the chasing arrows' next frame
    std::function<void(std::int32_t row)> rowAdded; // G_FINDINFO[row] is complete
};

// How a volume is searched.
enum class VolumeSearchKind { catalog, walk };

// The volume entries a scope row searches: row 0 (and the separator, row 1) every one, row
// k + 2 entry k alone; none past the table.
std::vector<std::int32_t> VolumesOfScopeRow(std::int32_t row, std::int32_t volumeCount);
// The row a pop-up of all volumes, a separator and the volumes opens on: the stored one while
// it is all volumes or names a volume; else 0 (the separator's row too, which names none).
std::int32_t OpeningVolumeRow(std::int64_t stored, std::int32_t volumeCount);

class MissingPictureSearch {
public:
    MissingPictureSearch(const QString& name, std::int32_t limit, SearchPanelHooks hooks);

    // The volumes in turn, each by its kind; the cancel is read before each one.
    void searchVolumes(
        const std::vector<VolumeEntry>& volumes, const std::vector<VolumeSearchKind>& kinds);
    // Every file below the folder; false when it cannot be searched (invisible, a package, not
    // opened).
    bool searchFolder(const FSRef& folder);

    bool canceled() const { return canceled_; }

    // One volume by its catalog: noErr, or the error that has it walked instead.
    OSErr searchCatalog(const VolumeEntry& volume, std::int32_t* count);
    // One volume's folder walked by item index, names compared byte for byte with case.
    void walkFolder(const VolumeEntry& volume, SInt32 folderID);

private:
    bool pollCancel();
    void animate();
    // Appends the file at the table's next row; false when the table is full.
    bool addRow(const FSSpec& file, const VolumeEntry& volume, const QString& path);
    bool folderSearch(const FSRef& folder);

    QString name_;
    std::int32_t limit_;
    SearchPanelHooks hooks_;
    RunCancel cancel_;
    bool canceled_ = false;
};

} // namespace carbon
