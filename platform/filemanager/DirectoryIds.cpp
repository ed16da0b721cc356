#include "platform/filemanager/DirectoryIds.h"

#include "platform/filemanager/Descriptor.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/XdgFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace filemanager {

namespace {

constexpr std::uint64_t kLargestInodeId = 0x7FFFFFFF;
// Ids of folders whose inodes do not fit: those kept count down from -1, those of this
// process alone up from the lowest id, so neither kind meets the other.
constexpr SInt32 kLowestKeptId = -0x40000000;
constexpr SInt32 kFirstProcessId = std::numeric_limits<SInt32>::min();

struct NotedFolder {
    QString path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const NotedFolder&) const = default;
};

struct State {
    std::mutex mutex;
    bool read = false; // the kept table was read once
    // How far the kept file was read, and which file it was (a file removed and made again
    // is read from its start).
    std::uint64_t readUpTo = 0;
    std::pair<std::uint64_t, std::uint64_t> file { 0, 0 };
    // The folders noted with each id: one for each device whose folder has that number; those
    // kept, and those of this process alone.
    std::map<SInt32, std::vector<NotedFolder>> folders;
    std::map<SInt32, std::vector<NotedFolder>> processFolders;
    // By device and inode, the ids of folders whose inodes do not fit: every one handed out
    // here, and those kept.
    std::map<std::pair<std::uint64_t, std::uint64_t>, SInt32> largeInodeIds;
    std::map<std::pair<std::uint64_t, std::uint64_t>, SInt32> keptLargeInodeIds;
    SInt32 nextKeptId = -1;
    SInt32 nextProcessId = kFirstProcessId;
};

State& state()
{
    static State s;
    return s;
}

// The table is the File Manager's own: its calls are the system's, never a test's faults.
FileCalls& systemCalls()
{
    static FileCalls calls;
    return calls;
}

bool fitsAsId(std::uint64_t inode)
{
    return inode > std::uint64_t(kRootDirID) && inode <= kLargestInodeId;
}

// Notes the folder with the id, in place of the one noted before for its device and inode;
// false when that one was this folder already.
bool note(std::map<SInt32, std::vector<NotedFolder>>& folders, SInt32 id, const NotedFolder& folder)
{
    std::vector<NotedFolder>& noted = folders[id];
    const auto same = std::find_if(noted.begin(), noted.end(),
        [&](const NotedFolder& n) { return n.device == folder.device && n.inode == folder.inode; });
    if (same == noted.end()) {
        noted.push_back(folder);
        return true;
    }
    if (*same == folder)
        return false;
    *same = folder;
    return true;
}

// One line per noting: "<id> <device> <inode> <path, percent-encoded>".
QByteArray lineOf(SInt32 id, const NotedFolder& folder)
{
    return QByteArray::number(id) + ' ' + QByteArray::number(folder.device) + ' '
        + QByteArray::number(folder.inode) + ' '
        + QFile::encodeName(folder.path).toPercentEncoding("/") + '\n';
}

void take(State& s, const QByteArray& line)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 4)
        return;
    bool idOk = false;
    bool deviceOk = false;
    bool inodeOk = false;
    const SInt32 id = parts[0].toInt(&idOk);
    const NotedFolder folder { QFile::decodeName(QByteArray::fromPercentEncoding(parts[3])),
        parts[1].toULongLong(&deviceOk), parts[2].toULongLong(&inodeOk) };
    // An id is the inode that fits, else a kept negative one; a line saying otherwise is
    // not ours.
    if (!idOk || !deviceOk || !inodeOk
        || (fitsAsId(folder.inode) ? std::uint64_t(id) != folder.inode
                                   : id >= 0 || id < kLowestKeptId))
        return;
    if (id < 0) {
        // The first id a folder was given stays its id, in place of one of this process.
        const std::pair key { folder.device, folder.inode };
        const SInt32 kept = s.keptLargeInodeIds.try_emplace(key, id).first->second;
        s.largeInodeIds[key] = kept;
        s.nextKeptId = std::min(s.nextKeptId, SInt32(id - 1));
    }
    if (!folder.path.isEmpty())
        note(s.folders, id, folder);
}

// Takes in what was added to the kept file since it was last read (all of a new file).
void catchUp(State& s, int fd)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return;
    const std::pair<std::uint64_t, std::uint64_t> file { info.st_dev, info.st_ino };
    if (file != s.file || std::uint64_t(info.st_size) < s.readUpTo) {
        s.file = file;
        s.readUpTo = 0;
    }
    if (std::uint64_t(info.st_size) == s.readUpTo)
        return;
    QByteArray added(qsizetype(std::uint64_t(info.st_size) - s.readUpTo), Qt::Uninitialized);
    const ssize_t got = ::pread(fd, added.data(), std::size_t(added.size()), off_t(s.readUpTo));
    if (got <= 0)
        return;
    added.truncate(got);
    // A line still being written is taken in with the next catch-up.
    const qsizetype complete = added.lastIndexOf('\n') + 1;
    added.truncate(complete);
    for (const QByteArray& line : added.split('\n'))
        take(s, line);
    s.readUpTo += std::uint64_t(complete);
}

int openKept(int flags)
{
    return ::open(QFile::encodeName(directoryIdsFilePath()).constData(), flags | O_CLOEXEC, 0600);
}

void catchUp(State& s)
{
    s.read = true;
    const Descriptor fd(systemCalls(), openKept(O_RDONLY));
    if (fd.get() >= 0)
        catchUp(s, fd.get());
}

int openForAppending()
{
    const int fd = openKept(O_RDWR | O_APPEND | O_CREAT);
    if (fd >= 0 || errno != ENOENT || !QDir().mkpath(xdgDataHome() + QStringLiteral("/orvella")))
        return fd;
    return openKept(O_RDWR | O_APPEND | O_CREAT);
}

// One write per line, so the lines of several processes never mix.
void append(int fd, SInt32 id, const NotedFolder& folder)
{
    if (fd < 0)
        return;
    const QByteArray line = lineOf(id, folder);
    [[maybe_unused]] const ssize_t written
        = ::write(fd, line.constData(), std::size_t(line.size()));
}

// The kept id of a folder whose inode does not fit: the one it was given before, in this
// process or another, else the next one, chosen while no other process chooses.
SInt32 keptLargeInodeId(State& s, const NotedFolder& folder)
{
    const std::pair key { folder.device, folder.inode };
    if (const auto it = s.keptLargeInodeIds.find(key); it != s.keptLargeInodeIds.end())
        return it->second;
    const Descriptor fd(systemCalls(), openForAppending());
    if (fd.get() >= 0 && ::flock(fd.get(), LOCK_EX) == 0) {
        catchUp(s, fd.get());
        if (const auto it = s.keptLargeInodeIds.find(key); it != s.keptLargeInodeIds.end())
            return it->second;
    }
    const SInt32 id = s.nextKeptId--;
    s.keptLargeInodeIds.emplace(key, id);
    s.largeInodeIds[key] = id;
    note(s.folders, id, folder);
    append(fd.get(), id, folder);
    return id;
}

std::optional<QString> stillThere(const NotedFolder& noted)
{
    struct stat info { };
    if (::stat(QFile::encodeName(noted.path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || std::uint64_t(info.st_dev) != noted.device || std::uint64_t(info.st_ino) != noted.inode)
        return std::nullopt;
    return noted.path;
}

std::vector<NotedFolder> notedFolders(State& s, SInt32 dirID)
{
    std::vector<NotedFolder> noted;
    for (const auto* folders : { &s.folders, &s.processFolders }) {
        if (const auto it = folders->find(dirID); it != folders->end())
            noted.insert(noted.end(), it->second.begin(), it->second.end());
    }
    return noted;
}

bool isMountPoint(const QString& path)
{
    const auto table = volumeTable();
    const std::optional<SInt16> volume = table->refNumForPath(path);
    return volume && table->volume(*volume)->mountPoint == path;
}

// The noted folder of the volume that is still there.
std::optional<QString> noteOnVolume(const std::vector<NotedFolder>& noted, SInt16 vRefNum)
{
    const auto table = volumeTable();
    for (const NotedFolder& folder : noted) {
        if (table->refNumForPath(folder.path) == vRefNum) {
            if (std::optional<QString> path = stillThere(folder))
                return path;
        }
    }
    return std::nullopt;
}

} // namespace

QString directoryIdsFilePath()
{
    return xdgDataHome() + QStringLiteral("/orvella/directory-ids");
}

SInt32 directoryId(std::uint64_t device, std::uint64_t inode)
{
    if (fitsAsId(inode))
        return SInt32(inode);
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.read)
        catchUp(s);
    // Catalog information names files too: an id handed out without a path is not kept.
    const auto [it, added] = s.largeInodeIds.try_emplace({ device, inode }, s.nextProcessId);
    if (added)
        ++s.nextProcessId;
    return it->second;
}

SInt32 rememberDirectory(const QString& path, std::uint64_t device, std::uint64_t inode)
{
    if (isMountPoint(path))
        return kRootDirID;
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.read)
        catchUp(s);
    const NotedFolder folder { path, device, inode };
    const SInt32 id = fitsAsId(inode) ? SInt32(inode) : keptLargeInodeId(s, folder);
    if (!note(s.folders, id, folder))
        return id;
    const Descriptor fd(systemCalls(), openForAppending());
    append(fd.get(), id, folder);
    return id;
}

SInt32 noteDirectoryForProcess(const QString& path, std::uint64_t device, std::uint64_t inode)
{
    if (isMountPoint(path))
        return kRootDirID;
    const SInt32 id = directoryId(device, inode);
    State& s = state();
    std::lock_guard lock(s.mutex);
    note(s.processFolders, id, { path, device, inode });
    return id;
}

std::optional<QString> rememberedDirectory(SInt32 dirID, SInt16 vRefNum)
{
    State& s = state();
    std::vector<NotedFolder> noted;
    {
        std::lock_guard lock(s.mutex);
        noted = notedFolders(s, dirID);
    }
    if (std::optional<QString> path = noteOnVolume(noted, vRefNum))
        return path;
    // Another process may have noted the id since (or noted where its folder went).
    std::vector<NotedFolder> again;
    {
        std::lock_guard lock(s.mutex);
        catchUp(s);
        again = notedFolders(s, dirID);
    }
    if (again == noted)
        return std::nullopt;
    return noteOnVolume(again, vRefNum);
}

void forgetDirectoryIds()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.read = false;
    s.readUpTo = 0;
    s.file = { 0, 0 };
    s.folders.clear();
    s.processFolders.clear();
    s.largeInodeIds.clear();
    s.keptLargeInodeIds.clear();
    s.nextKeptId = -1;
    s.nextProcessId = kFirstProcessId;
}

} // namespace filemanager
