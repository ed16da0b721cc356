/*
 * Searches folders or whole volumes for files whose names hold a text, through File Manager calls.
 * RunFileManagerSearch first offers the request to the folder search; if that does not take it,
 * the text becomes a Pascal string and each volume is asked through its catalog or walked item by
 * item. Both ways report matches through tellMatch and add to the same outcome.
 */
#include "browser/tools/search/FileManagerSearch.h"

#include "browser/core/ListRoutines.h"
#include "browser/files/FileManagerRoutines.h"
#include "browser/tools/search/XTFolderSearch.h"
#include "platform/filemanager/FSSpecs.h"

#include <algorithm>
#include <unordered_set>

namespace xtension {

namespace {

// The longest text the volume searches take.
constexpr unsigned kMaximumSearchNameLength = 254;

// A folder of the volume walk: the next item to ask for, its name for the remarks.
struct WalkedFolder {
    SInt32 dirID;
    SInt32 nextIndex;
    QString name;
};

void tellMatch(const FSSpec& spec, const XTSearchVolume& volume, const XTSearchRun& run)
{
    run.progress.foundMatch({ spec, volume.vRefNum, volume.path,
        CopyPOSIXPathStringFromFileSpec(spec), CopyFileKindForFSSpec(spec) });
}

} // namespace

bool SearchNameOfText(const QString& text, Str255 name)
{
    return QStringToPascal(text, name, kMaximumSearchNameLength);
}

OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, ConstStr255Param name, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<FSSpec>* specs)
{
    std::vector<FSRef> refs;
    if (const OSStatus status
        = CatalogSearchBatch(volume, PascalToQString(name), maxMatches, stop, &refs);
        status != noErr)
        return status;
    // Counted apart from the vector's size, because specs is appended to and may already hold
    // entries.
    qint64 matches = 0;
    for (const FSRef& ref : refs) {
        FSSpec spec;
        // A reference whose file information cannot be read is passed over and does not count
        // towards maxMatches.
        if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr
            || FSpIsFolder(spec))
            continue;
        specs->push_back(std::move(spec));
        if (++matches == maxMatches)
            break;
    }
    return noErr;
}

qint64 SearchVolumeSequentially(const XTSearchVolume& volume, ConstStr255Param name, qint64 limit,
    const XTSearchRun& run, XTSearchOutcome& outcome)
{
    Str63 itemName; // the walk's own name buffer
    CInfoPBRec pb; // gMyCPB
    pb.ioVRefNum = SInt16(volume.vRefNum);
    // Each catalog call writes the item's name into this buffer, which the comparison below reads.
    pb.ioNamePtr = itemName;
    std::vector<WalkedFolder> folders { { fsRtDirID, 1, volume.path } };
    std::unordered_set<SInt32> entered { fsRtDirID };
    qint64 found = 0;
    while (!folders.empty() && found < limit) {
        if (run.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        // This reference points into the vector, so it must not be used after the push_back below,
        // which may move the elements.
        WalkedFolder& folder = folders.back();
        pb.ioDirID = folder.dirID;
        // The index advances before the call, so a folder left for a subfolder resumes behind it:
        // if item 1 is a folder, the walk descends and later asks for item 2.
        pb.ioFDirIndex = folder.nextIndex++;
        // An error is also how a folder ends, once the index passes its last item. Only a refused
        // permission is noted as unsearched.
        if (const OSErr error = PBGetCatInfoSync(&pb); error != noErr) {
            if (error == permErr)
                NoteUnsearchedFolders(outcome, folder.name);
            folders.pop_back();
            if (!folders.empty())
                run.progress.walkedFolder();
            continue;
        }
        if (pb.isFolder) {
            // A folder without an id lies on another volume, or has a name that is no text.
            if (pb.ioDrDirID == 0 && pb.ioNameOut.isEmpty())
                NoteUnsearchedFolders(outcome, PascalToQString(itemName));
            else if (pb.ioDrDirID != 0 && entered.insert(pb.ioDrDirID).second)
                folders.push_back({ pb.ioDrDirID, 1, pb.ioNameOut });
            continue;
        }
        // Compared before the name is checked for text, so namesNotUTF8 counts only files that
        // would have matched.
        if (!IsSubString(itemName, name))
            continue;
        if (pb.ioNameOut.isEmpty()) {
            ++outcome.namesNotUTF8;
            continue;
        }
        // The spec a record may keep: its folder noted beyond the process.
        FSSpec spec;
        if (FSMakeFSSpec(pb.ioVRefNum, pb.ioFlParID, pb.ioNameOut, &spec) != noErr)
            continue;
        tellMatch(spec, volume, run);
        ++found;
    }
    return found;
}

XTSearchOutcome RunFileManagerSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress)
{
    XTSearchOutcome outcome;
    const XTSearchRun run { cancel, searchDone, progress };
    if (SearchFolderScope(request, run, true, outcome))
        return outcome;
    Str255 name;
    // A text with no Pascal form does not end the search here; each volume visited is counted as
    // unconvertible instead.
    const bool convertible = SearchNameOfText(request.text, name);
    // The catalog search's name buffer would not hold it.
    if (convertible && request.text.size() > kMaximumCatalogSearchNameLength) {
        outcome.refused = XTSearchOutcome::Refusal::textTooLong;
        return outcome;
    }
    SearchEachVolume(request, run, outcome, [&](const XTSearchVolume& volume, qint64 limit) {
        if (!convertible) {
            ++outcome.unconvertibleVolumes;
            return true;
        }
        const FSVolumeRefNum refNum = FSVolumeRefNum(volume.vRefNum);
        // A failing catalog search returns before it appends anything, so the walk that follows
        // cannot report a file twice.
        std::vector<FSSpec> specs;
        if (GetVolumeSearchType(refNum) == kCatalogSearch
            && SearchOSXVolumeCatalog(refNum, name, limit, &searchDone, &specs) == noErr) {
            for (const FSSpec& spec : specs)
                tellMatch(spec, volume, run);
            outcome.totalMatches += qint64(specs.size());
            return true;
        }
        // A volume without the catalog search, or whose catalog search failed, is walked.
        outcome.totalMatches += SearchVolumeSequentially(volume, name, limit, run, outcome);
        return true;
    });
    return outcome;
}

} // namespace xtension
