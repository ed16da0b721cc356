#pragma once

// The XTension's search for files whose names hold a typed text: on mounted volumes by one
// catalog search call per volume, or below a chosen folder by walking it one catalog entry at
// a time, at most "maxMatches" matches per volume or per walk.
//
// The run works only on its request and tells each match through XTSearchProgress, so it can
// run on any thread; the find table (FindInfoTable) belongs to the main thread, which fills it
// from what the run tells, in order. Nothing the run does writes past the table: it never
// tells more matches than the table holds.

#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/VolumeTable.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class RunCancel;

namespace xtension {

// G_FINDINFO's size: 32 volumes of 90 matches each, and two to spare.
inline constexpr std::size_t kFindInfoEntries = 2882;
// G_VOLUMES holds at most this many volumes.
inline constexpr std::size_t kMaximumSearchVolumes = 32;
// The catalog search's name buffer holds 256 bytes of UTF-16.
inline constexpr qsizetype kMaximumCatalogSearchNameLength = 127;

// One match (findinfo).
struct findinfo {
    qint32 vRefNum = 0; // set for a match of a volume search
    QString volumeText; // the volume's POSIX path, or the name of the folder holding the file
    QString filePath; // POSIX path of the file found

    bool operator==(const findinfo&) const = default;
};

// G_FINDINFO: matches stored from index 0 upward, never more than kFindInfoEntries.
class FindInfoTable {
public:
    // False, storing nothing, once the table is full.
    bool add(findinfo entry);
    void clear() { entries_.clear(); }
    qint64 count() const { return qint64(entries_.size()); }
    // Nothing outside the stored entries.
    const findinfo* at(qint64 index) const;

private:
    std::vector<findinfo> entries_;
};

// One entry of G_VOLUMES.
struct XTSearchVolume {
    qint32 vRefNum = 0;
    QString path;

    bool operator==(const XTSearchVolume&) const = default;
};

// getMountedVolumes over these volumes, in order: those whose file system can be read and is
// no "autofs" mount and whose path the File Manager places on a volume, at most
// kMaximumSearchVolumes.
std::vector<XTSearchVolume> SearchVolumesOf(const std::vector<filemanager::Volume>& volumes,
    const std::function<bool(const QString& mountPoint)>& fileSystemReadable);
// The same over the mounted local volumes.
std::vector<XTSearchVolume> GetMountedVolumes();

// The stop-after pop-up's item as a match limit: 1, 2, 5, 10, 20, 50; 90 for any other item.
qint64 MaxMatchesOfStopAfterItem(qint64 item);
// The catalog search's batch for a match limit: 1 or 2 → 10, 5 or 10 → 25, 20 → 40, else 90.
ItemCount CatalogSearchBatchSize(qint64 maxMatches);

// The files among the first batch of the volume's catalog search for the text, at most
// maxMatches of them, appended to paths. The status is the File Manager's: nsvErr for an
// unknown volume, paramErr for a text over kMaximumCatalogSearchNameLength (nothing searched).
// stop ends the call early (its matches so far are kept).
OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<QString>* paths);

class XTSearchProgress {
public:
    virtual void foundMatch(const findinfo& match) = 0;

protected:
    ~XTSearchProgress() = default;
};

struct XTSearchRequest {
    enum class Scope { folder, volumes };
    Scope scope = Scope::volumes;
    QString text;
    qint64 maxMatches = 20;
    QString folderPath = {}; // the root folder of a folder search
    std::vector<XTSearchVolume> volumes = {}; // searched in this order
};

struct XTSearchOutcome {
    enum class Refusal { none, emptyText, textTooLong, invalidFolder };
    Refusal refused = Refusal::none; // nothing was searched
    qint64 totalMatches = 0;
    bool cancelled = false; // the cancel was seen between volumes or during the walk
};

// The search. The cancel (the Cancel button or Ctrl+.) is read before each volume and after
// each item of a walk; searchDone, set with it by the Cancel button, also ends a catalog call
// under way. A text too long for the catalog search is refused for volumes only.
XTSearchOutcome RunXTensionSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress);

} // namespace xtension
