/*
 * Finds files by part of their name and appends each to G_FINDINFO through addRow, which also
 * tells the panel. A volume goes through searchCatalog, or through walkFolder when it is marked
 * for walking or the catalog search returns an error; a root folder goes through folderSearch. The
 * two recursive searches share G_SEARCHDONE and G_SEQUENTIALMATCHESFOUND, which their entry points
 * reset before the first call, so that setting the flag at any depth ends every level. The limit
 * counts matches per volume or per folder search, while the table's capacity bounds them all
 * together.
 */
#include "carbon/common/MissingPictureSearch.h"

#include "browser/files/FileManagerRoutines.h"
#include "browser/tools/search/XTSearchEngine.h"
#include "platform/filemanager/FileCalls.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/SearchNames.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>

namespace carbon {

namespace {

// The count is kept per folder, subfolders included: a folder of 1200 items moves the arrows
// twice, at 500 and 1000.
constexpr std::int32_t kArrowsEveryItems = 500;
constexpr UInt32 kPathBufferSize = 4096;

QString lastComponent(const std::string& path)
{
    const QString text = QFile::decodeName(QByteArray::fromStdString(path));
    // With no slash, lastIndexOf gives -1 and the whole text is returned.
    return text.mid(text.lastIndexOf(u'/') + 1);
}

// The folder's ".hidden" list and the names it hides.
class HiddenNames {
public:
    // The list is read once here, so one object serves all the names of its folder.
    explicit HiddenNames(const std::string& folder)
        : names_(filemanager::readHiddenList(
            filemanager::fileCalls(), AT_FDCWD, (folder + "/.hidden").c_str()))
    {
    }
    bool hides(std::string_view name) const
    {
        return filemanager::isHiddenName(name)
            || std::find(names_.begin(), names_.end(), name) != names_.end();
    }

private:
    std::vector<std::string> names_;
};

} // namespace

std::vector<std::int32_t> VolumesOfScopeRow(std::int32_t row, std::int32_t volumeCount)
{
    std::vector<std::int32_t> volumes;
    if (row <= 1) {
        for (std::int32_t k = 0; k < volumeCount; ++k)
            volumes.push_back(k);
    } else if (row - 2 < volumeCount) {
        // With 3 volumes, row 4 gives entry 2 and row 5 gives nothing.
        volumes.push_back(row - 2);
    }
    return volumes;
}

std::int32_t OpeningVolumeRow(std::int64_t stored, std::int32_t volumeCount)
{
    // The comparison is done in 64 bits, before the narrowing, so a huge stored number cannot wrap
    // into a valid row. With 3 volumes, 2 to 4 are kept, while 1, 5 and negative numbers give 0.
    return stored == 0 || (stored >= 2 && stored < std::int64_t(volumeCount) + 2)
        ? std::int32_t(stored)
        : 0;
}

MissingPictureSearch::MissingPictureSearch(
    const QString& name, std::int32_t limit, SearchPanelHooks hooks)
    : name_(name)
    , limit_(limit)
    , hooks_(std::move(hooks))
{
}

bool MissingPictureSearch::pollCancel()
{
    // Once seen, a cancel stays set for the life of this object, which is how one key press ends
    // the remaining volumes too.
    if (!canceled_)
        canceled_ = cancel_.canceled();
    return canceled_;
}

void MissingPictureSearch::animate()
{
    if (hooks_.animate)
        hooks_.animate();
}

bool MissingPictureSearch::addRow(
    const FSSpec& file, const VolumeEntry& volume, const QString& path)
{
    if (FindInfoTableIsFull())
        return false;
    findinfo& row = G_FINDINFO[std::size_t(G_SEARCHTOTALMATCHES)];
    row.file = file;
    // Cleared first because the result of FSpGetFInfo is not checked: a file without readable
    // Finder information still gets its row.
    row.finderInfo = {};
    FSpGetFInfo(&file, &row.finderInfo);
    row.volume = volume;
    row.path = path;
    // The total grows only after the row is filled, and the hook runs last, so the panel can read
    // G_FINDINFO[index] at once.
    const std::int32_t index = G_SEARCHTOTALMATCHES++;
    if (hooks_.rowAdded)
        hooks_.rowAdded(index);
    return true;
}

void MissingPictureSearch::searchVolumes(
    const std::vector<VolumeEntry>& volumes, const std::vector<VolumeSearchKind>& kinds)
{
    // The two vectors run in parallel: kinds needs an entry for each volume.
    for (std::size_t v = 0; v < volumes.size(); ++v) {
        animate();
        if (pollCancel() || FindInfoTableIsFull())
            return;
        const VolumeEntry& volume = volumes[v];
        std::int32_t count = 0;
        // An error from searchCatalog comes before it has added any row, so the walk that follows
        // cannot list the same file twice.
        if (kinds[v] == VolumeSearchKind::catalog && searchCatalog(volume, &count) == noErr)
            continue;
        // Reset for each volume, because the previous walk leaves the flag set when it reaches the
        // limit. A cancel or a full table is caught at the top of the loop instead.
        G_SEARCHDONE = 0;
        G_SEQUENTIALMATCHESFOUND = 0;
        walkFolder(volume, fsRtDirID);
    }
}

OSErr MissingPictureSearch::searchCatalog(const VolumeEntry& volume, std::int32_t* count)
{
    *count = 0;
    FSRef root;
    if (const OSErr error = FSGetVolumeInfo(volume.vRefNum, &root); error != noErr)
        return error;
    FSIterator iterator = nullptr;
    if (const OSErr error = FSOpenIterator(&root, kFSIterateSubtree, &iterator); error != noErr)
        return error;
    // The criteria below only point into this string, so it has to outlive the search call. The
    // name is cut to 255 UTF-16 units.
    const std::u16string name = name_.left(255).toStdU16String();
    FSCatalogInfo wanted {};
    // The mask selects the directory bit and the wanted value has it clear, so the catalog returns
    // files only.
    FSCatalogInfo mask {};
    mask.nodeFlags = kFSNodeIsDirectoryMask;
    const FSSearchParams criteria { 0,
        fsSBPartialName | fsSBFlAttrib | fsSBSkipPackageContents | fsSBSkipHiddenItems, name.size(),
        reinterpret_cast<const UniChar*>(name.data()), &wanted, &mask, nullptr };
    // The catalog is asked once, so this batch size bounds what one volume can yield, whatever
    // else it holds.
    std::vector<FSRef> found(std::size_t(xtension::CatalogSearchBatchSize(limit_)));
    ItemCount actual = 0;
    OSStatus result = FSCatalogSearch(
        iterator, &criteria, found.size(), &actual, nullptr, kFSCatInfoNone, nullptr, found.data());
    // Reaching the end of the catalog is reported as errFSNoMoreItems, possibly along with found
    // items. It counts as success; otherwise the volume would be walked as well.
    if (result == noErr || result == errFSNoMoreItems) {
        result = noErr;
        for (ItemCount i = 0; i < actual && *count < limit_; ++i) {
            FSSpec spec;
            if (FSRefMakeFSSpec(&found[i], &spec) != noErr || FSpIsFolder(spec))
                continue;
            animate();
            if (!addRow(spec, volume, QFile::decodeName(QByteArray::fromStdString(found[i].path))))
                break;
            ++*count;
        }
    }
    FSCloseIterator(iterator);
    return OSErr(result);
}

void MissingPictureSearch::walkFolder(const VolumeEntry& volume, SInt32 folderID)
{
    // Items are numbered from 1, and the first index past the folder's last item makes
    // PBGetCatInfoSync fail, which ends the loop.
    for (SInt16 index = 1; !G_SEARCHDONE; ++index) {
        CInfoPBRec pb;
        pb.ioVRefNum = volume.vRefNum;
        pb.ioDirID = folderID;
        pb.ioFDirIndex = index;
        if (PBGetCatInfoSync(&pb) != noErr)
            return;
        if (pb.isFolder) {
            // After a cancel the call below returns at once, since its loop tests the flag first,
            // and this loop then ends as well.
            if (pollCancel())
                G_SEARCHDONE = 1;
            walkFolder(volume, pb.ioDrDirID);
            animate();
            continue;
        }
        if (!pb.ioNameOut.contains(name_, Qt::CaseSensitive))
            continue;
        FSSpec spec;
        if (FSMakeFSSpec(volume.vRefNum, pb.ioFlParID, pb.ioNameOut, &spec) != noErr)
            continue;
        // A file whose path cannot be formed is still listed, with an empty path.
        if (!addRow(spec, volume, PathOfFSSpec(spec).value_or(QString()))) {
            G_SEARCHDONE = 1;
            return;
        }
        ++G_SEQUENTIALMATCHESFOUND;
        if (G_SEQUENTIALMATCHESFOUND >= limit_ || pollCancel())
            G_SEARCHDONE = 1;
    }
}

bool MissingPictureSearch::searchFolder(const FSRef& folder)
{
    // Reset here and not in folderSearch, whose recursive calls would otherwise restart the count
    // and undo a stop.
    G_SEARCHDONE = 0;
    G_SEQUENTIALMATCHESFOUND = 0;
    animate();
    return folderSearch(folder);
}

bool MissingPictureSearch::folderSearch(const FSRef& folder)
{
    const QString folderPath = QFile::decodeName(QByteArray::fromStdString(folder.path));
    if (filemanager::isInvisibleFileAtPath(folderPath) || filemanager::isPackageAtPath(folderPath))
        return false;
    const QString folderName = lastComponent(folder.path);
    FSIterator iterator = nullptr;
    if (FSOpenIterator(&folder, kFSIterateFlat, &iterator) != noErr)
        return false;
    const HiddenNames hidden(folder.path);
    const filemanager::FoldedName wanted(name_);
    // One buffer serves all levels of the recursion. That works because a level descends and moves
    // on before filling it, and has finished with the views into it before the next item.
    static UInt8 pathBuffer[kPathBufferSize];
    std::int32_t items = 0;
    while (!G_SEARCHDONE) {
        ItemCount actual = 0;
        FSCatalogInfo info {};
        FSRef item;
        if (FSGetCatalogInfoBulk(
                iterator, 1, &actual, nullptr, kFSCatInfoNodeFlags, &info, &item, nullptr)
                != noErr
            || actual == 0)
            break;
        if (++items % kArrowsEveryItems == 0)
            animate();
        if (info.nodeFlags & kFSNodeIsDirectoryMask) {
            // The result is ignored on purpose: a subfolder that is invisible, a package or not
            // openable is passed over and the search goes on.
            folderSearch(item);
            continue;
        }
        if (FSRefMakePath(&item, pathBuffer, kPathBufferSize) != noErr)
            continue;
        const std::string_view path(reinterpret_cast<const char*>(pathBuffer));
        const std::string_view name = path.substr(path.rfind('/') + 1);
        // Hidden names are dropped for files here; the match goes through FoldedName, unlike the
        // case-sensitive comparison of walkFolder.
        if (hidden.hides(name) || !wanted.isInName(name))
            continue;
        FSSpec spec;
        if (FSRefMakeFSSpec(&item, &spec) != noErr)
            continue;
        const QString filePath = QString::fromUtf8(path.data(), qsizetype(path.size()));
        // The name of the folder directly holding the file stands where a volume search puts the
        // volume's name.
        if (!addRow(spec, VolumeEntry { folderName, spec.vRefNum, {} }, filePath)) {
            G_SEARCHDONE = 1;
            break;
        }
        ++G_SEQUENTIALMATCHESFOUND;
        if (G_SEQUENTIALMATCHESFOUND >= limit_ || pollCancel())
            G_SEARCHDONE = 1;
    }
    FSCloseIterator(iterator);
    return true;
}

} // namespace carbon
