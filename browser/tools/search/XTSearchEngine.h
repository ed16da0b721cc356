#pragma once

// The older search for files whose names hold a typed text, as the XTensions and the version 6
// application run it: on mounted volumes, or below a chosen root folder, at most "maxMatches"
// matches per volume or per walk. It has two forms:
// - the version 7 XTension's: one catalog search call per volume, the folder walk one catalog
//   entry at a time (RunXTensionSearch, XTensionSearch.h);
// - the File Manager form: a volume's catalog search where the volume offers one, else a walk
//   of its folders by catalog index, and the same folder walk, each match with its file
//   specification (RunFileManagerSearch, FileManagerSearch.h).
//
// A run works only on its request and tells each match through XTSearchProgress, so it can run
// on any thread; the find table (FindInfoTable) belongs to the main thread, which fills it from
// what the run tells, in order. Nothing a run does writes past the table: it never tells more
// matches than the table holds. Each match comes with its kind, read on the run's thread.
// Here: what both forms share.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/VolumeTable.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class RunCancel;

namespace xtension {

// G_FINDINFO's size: 32 volumes of 90 matches each, and two to spare.
inline constexpr std::size_t kFindInfoEntries = 2882;
// G_VOLUMES holds at most this many volumes.
inline constexpr std::size_t kMaximumSearchVolumes = 32;
// The catalog search's name buffer holds 256 bytes of UTF-16.
inline constexpr qsizetype kMaximumCatalogSearchNameLength = 127;

enum class XTSearchForm {
    catalogSearch, // the version 7 XTension's
    fileManager, // the version 6 application's and XTension's
};

// One match (findinfo).
struct findinfo {
    FSSpec spec = {}; // the file's specification (the File Manager form)
    qint32 vRefNum = 0; // set for a match of a volume search
    QString volumeText; // the volume's POSIX path, or the name of the folder holding the file
    QString filePath; // POSIX path of the file found
    QString kind = {}; // what the find list shows as its kind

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

// The entry's volume as it is mounted now: the same path under the reference it has now (a
// volume unmounted before it moves the references of those after it); none when the path is
// no longer a volume's.
std::optional<XTSearchVolume> MountedNow(const XTSearchVolume& volume);

// The stop-after pop-up's item as a match limit: 1, 2, 5, 10, 20, 50; 90 for any other item.
qint64 MaxMatchesOfStopAfterItem(qint64 item);
// The catalog search's batch for a match limit: 1 or 2 → 10, 5 or 10 → 25, 20 → 40, else 90.
ItemCount CatalogSearchBatchSize(qint64 maxMatches);

// The one catalog search call of a volume for files whose names hold the text: the references
// it answered, in its order, appended to refs. The status is the File Manager's: nsvErr for
// an unknown volume, paramErr for a text over kMaximumCatalogSearchNameLength (nothing
// searched). stop ends the call early (its matches so far are kept).
OSStatus CatalogSearchBatch(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<FSRef>* refs);

// The kind the version 7 form shows: Launch Services' kind of the file, "Unknown Kind" when
// it has none.
QString FileKindOfPath(const QString& path);

class XTSearchProgress {
public:
    virtual void foundMatch(const findinfo& match) = 0;
    // For a progress indicator: a volume's search begins; a walk has left one of its folders
    // (the root's end is the volume's end).
    virtual void searchingVolume(const XTSearchVolume&) { }
    virtual void walkedFolder() { }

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
    XTSearchForm form = XTSearchForm::catalogSearch;
};

struct XTSearchOutcome {
    enum class Refusal { none, emptyText, textTooLong, invalidFolder };
    Refusal refused = Refusal::none; // nothing was searched
    qint64 totalMatches = 0;
    bool cancelled = false; // the cancel was seen between volumes or during a walk
    // Volumes the text could not be searched on: it is no Mac OS Roman name (the File
    // Manager form), one alert each.
    qint64 unconvertibleVolumes = 0;
    // What could not be looked at, for the remarks: folders that could not be read, files
    // whose names are not UTF-8, volumes no longer mounted (each with the first of them).
    qint64 unsearchedFolders = 0;
    QString firstUnsearchedFolder;
    qint64 namesNotUTF8 = 0;
    qint64 unmountedVolumes = 0;
    QString firstUnmountedVolume;
};

// What the search and its walks read of the run: the one cancel (the Cancel button, Ctrl+.
// or Esc), read before each volume and at each step of a walk.
struct XTSearchRun {
    RunCancel& cancel;
    const std::atomic<bool>& searchDone; // G_SEARCHDONE: the Cancel button
    XTSearchProgress& progress;

    bool cancelled() const;
};

// The reference's path as the walks' path buffer (gPosixCString, 4096 bytes) holds it; none
// when it does not fit, and for a path that is not UTF-8, which no layout can link to.
std::optional<QString> SearchPathOfReference(const FSRef& ref);
// True when something other than a folder is at the path (symbolic links followed).
bool IsFileAtPath(const QString& path);
// The volumes of the request in order, each as it is mounted now and with the matches it may
// still add (at most "maxMatches", never past the find table): the cancel is read before each
// one, a volume no longer mounted is noted and passed over; searchVolume answers false to end
// the search.
void SearchEachVolume(const XTSearchRequest& request, const XTSearchRun& run,
    XTSearchOutcome& outcome,
    const std::function<bool(const XTSearchVolume& volume, qint64 limit)>& searchVolume);

// Notes in the outcome folders that could not be read (the first of them given), a volume no
// longer mounted.
void NoteUnsearchedFolders(XTSearchOutcome& outcome, const QString& first, qint64 count = 1);
void NoteUnmountedVolume(XTSearchOutcome& outcome, const XTSearchVolume& volume);

} // namespace xtension
