/*
 * Stores running applications as one file each in a shared folder and orders them by stamps from a
 * single counter. publishEntry() and activateEntry() hold a RegistryLock from before the stamp is
 * drawn until the entry is written, so the next writer's scan finds that stamp. Reading goes
 * through scanEntries() without the lock, and readRunningApplications() also deletes the files of
 * dead processes. The folder is passed in by the caller; only registryFolder() consults the global
 * override.
 */
#include "platform/workspace/Registry.h"

#include "platform/cfprefs/WholeFile.h"
#include "platform/workspace/ProcessLiveness.h"
#include "platform/workspace/WorkspaceGlobals.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workspace {

namespace {

QString entryPath(const QString& folder, const RunningApplication& app)
{
    return folder + u'/' + entryFileName(app);
}

// The entry a file holds, when it is well formed and agrees with its file name.
std::optional<RunningApplication> readEntryFile(const QString& path, const EntryKey& key)
{
    // The content must repeat the pid and launch stamp of the name: a file "12-5.entry" that holds
    // pid 12 and launch 6 counts as malformed.
    const auto contents
        = cfprefs::readWholeFile(path, kMaxEntryFileSize, nullptr, cfprefs::SymbolicLinks::Refuse);
    if (!contents)
        return std::nullopt;
    auto app = parseEntry(*contents);
    if (!app || app->pid != key.pid || app->launched != key.launched)
        return std::nullopt;
    return app;
}

// A malformed entry is kept with the key from its name, so that its process can still be checked
// and its file removed once that process is gone.
struct ScannedEntry {
    QString path;
    EntryKey key;
    std::optional<RunningApplication> app; // nothing for a malformed entry
};

std::vector<ScannedEntry> scanEntries(const QString& folder)
{
    std::vector<ScannedEntry> entries;
    // The filter passes over the lock file "sequence", which lies in the same folder. The order is
    // by name, not by launch: "10-5.entry" comes before "9-3.entry".
    const QStringList names = QDir(folder).entryList(
        { QStringLiteral("*.entry") }, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        const auto key = parseEntryFileName(name);
        if (!key)
            continue;
        const QString path = folder + u'/' + name;
        entries.push_back({ path, *key, readEntryFile(path, *key) });
    }
    return entries;
}

bool writeEntryFile(const QString& folder, const RunningApplication& app, QString* error)
{
    // QSaveFile writes to a temporary file and renames it in commit(), so a reader meets the old
    // entry or the new one, not half of one. Leaving without commit() keeps the old entry.
    QSaveFile file(entryPath(folder, app));
    const QByteArray contents = serializeEntry(app);
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("cannot write the registry entry “%1”: %2")
                     .arg(file.fileName(), file.errorString());
    return false;
}

// Exclusive hold on the folder's lock file, which also keeps the last sequence handed out.
class RegistryLock {
public:
    explicit RegistryLock(const QString& folder)
        : folder_(folder)
    {
        // The file is not truncated on opening, because it holds the counter. O_NOFOLLOW makes a
        // symbolic link in its place fail. O_CLOEXEC matters for the lock itself: a descriptor
        // inherited by a started program would keep it held after this one is closed.
        fd_ = ::open(QFile::encodeName(folder + QStringLiteral("/sequence")).constData(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return;
        int locked = -1;
        do {
            locked = ::flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            // close() may change errno, which lockError() still has to report.
            const int lockErrno = errno;
            ::close(fd_);
            errno = lockErrno;
            fd_ = -1;
        }
    }
    ~RegistryLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    // A copy would close the same descriptor twice and release the lock early.
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    bool isHeld() const { return fd_ >= 0; }

    // One more than any stamp in use, so a damaged or reset counter cannot reorder entries;
    // nothing when the stamps are used up.
    std::optional<qint64> nextSequence()
    {
        // Call only while the lock is held, or two writers could draw the same number. With 12 in
        // the counter and an entry launched at 9 and activated at 15, the result is 16; with no
        // counter and no entries it is 1.
        qint64 last = storedCounter().value_or(0);
        for (const ScannedEntry& entry : scanEntries(folder_)) {
            if (entry.app)
                last = std::max({ last, entry.app->launched, entry.app->activated });
        }
        if (last >= kMaxRegistrySequence)
            return std::nullopt;
        // Should storing fail, the entries still order everything by the rule above.
        storeCounter(last + 1);
        return last + 1;
    }

private:
    // The last sequence handed out: digits and a line end, below kMaxRegistrySequence.
    // Anything else is damage; the counter then starts again from the entries.
    std::optional<qint64> storedCounter() const
    {
        char text[24] = {};
        const ssize_t got = ::pread(fd_, text, sizeof text, 0);
        // The largest stamp takes 16 digits and a line end, so a completely filled buffer means
        // the file holds something else. An empty file, as left by a crash between truncating and
        // writing, also ends here.
        if (got <= 0 || got == sizeof text)
            return std::nullopt;
        const QByteArray digits = QByteArray(text, got).trimmed();
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
            return std::nullopt;
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        if (!ok || value >= kMaxRegistrySequence)
            return std::nullopt;
        return value;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool storeCounter(qint64 value)
    {
        const QByteArray text = QByteArray::number(value) + '\n';
        // Without truncation a shorter number would leave old bytes behind: "8" and a line end
        // over "100" would keep the last 0, and storedCounter() would reject the result.
        return ::ftruncate(fd_, 0) == 0
            && ::pwrite(fd_, text.constData(), size_t(text.size()), 0) == text.size();
    }

    QString folder_;
    int fd_ = -1;
};

// Reads errno, so it must directly follow the failed RegistryLock, before another call can
// overwrite it.
QString lockError(const QString& folder)
{
    return QStringLiteral("cannot lock the application registry “%1”: %2")
        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

void setRegistryFolder(const QString& path)
{
    globals().registryFolderOverride = path;
}

QString registryFolder()
{
    if (!globals().registryFolderOverride.isEmpty())
        return globals().registryFolderOverride;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/orvella-workspace");
}

bool ensureRegistryFolder(const QString& folder, QString* error)
{
    const QByteArray path = QFile::encodeName(folder);
    QString problem;
    struct stat st { };
    // Creating first and accepting EEXIST avoids a gap between a test and the creation. The checks
    // below then apply to new and existing folders alike; mkdir() makes one level only, so the
    // parent must exist.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (::lstat(path.constData(), &st) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISDIR(st.st_mode))
        problem = QStringLiteral("it is not a folder");
    else if (st.st_uid != ::getuid())
        problem = QStringLiteral("it belongs to another user");
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        problem = QStringLiteral("others may write in it");
    if (problem.isEmpty())
        return true;
    if (error)
        *error
            = QStringLiteral("cannot use the application registry “%1”: %2").arg(folder, problem);
    return false;
}

std::vector<RunningApplication> readRunningApplications(const QString& folder)
{
    std::vector<RunningApplication> live;
    for (const ScannedEntry& entry : scanEntries(folder)) {
        // A malformed entry has no start time to compare, so 0 limits the check to the pid. While
        // that process runs, the file stays but is not listed.
        const bool alive = entry.app ? isProcessAlive(entry.app->pid, entry.app->processStartTime)
                                     : isProcessAlive(entry.key.pid, 0);
        if (!alive) {
            // Left by a process that ended without unregistering. The name holds a launch
            // sequence no later entry can have, so this removes nothing newer.
            QFile::remove(entry.path);
        } else if (entry.app) {
            live.push_back(*entry.app);
        }
    }
    std::sort(
        live.begin(), live.end(), [](const RunningApplication& a, const RunningApplication& b) {
            return a.launched < b.launched;
        });
    return live;
}

std::vector<RunningApplication> frontToBack(std::vector<RunningApplication> apps)
{
    // Applications launched at 1, 2 and 3 and last activated at 4, 2 and 3 come out as first,
    // third, second.
    std::sort(
        apps.begin(), apps.end(), [](const RunningApplication& a, const RunningApplication& b) {
            return a.activated > b.activated;
        });
    return apps;
}

std::optional<RunningApplication> publishEntry(
    const QString& folder, RunningApplication app, QString* error)
{
    // Placeholder stamps within the valid range let entryProblem() check the other fields before
    // the folder is touched or a number is used up.
    app.launched = app.activated = 1;
    if (const QString problem = entryProblem(app); !problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot register the application: %1").arg(problem);
        return std::nullopt;
    }
    if (!ensureRegistryFolder(folder, error))
        return std::nullopt;
    RegistryLock lock(folder);
    if (!lock.isHeld()) {
        if (error)
            *error = lockError(folder);
        return std::nullopt;
    }
    const std::optional<qint64> sequence = lock.nextSequence();
    if (!sequence) {
        if (error)
            *error = QStringLiteral("the application registry “%1” has used up its launch "
                                    "numbers")
                         .arg(folder);
        return std::nullopt;
    }
    app.launched = app.activated = *sequence;
    if (!writeEntryFile(folder, app, error))
        return std::nullopt;
    return app;
}

std::optional<RunningApplication> activateEntry(
    const QString& folder, const RunningApplication& app)
{
    RegistryLock lock(folder);
    if (!lock.isHeld())
        return std::nullopt;
    // Read again under the lock, so that the file's present content is what gets rewritten, with
    // only the activation stamp changed. The file name depends on pid and launch stamp alone, so
    // the write replaces the same file.
    auto current = readEntry(folder, app);
    if (!current || !isProcessAlive(current->pid, current->processStartTime))
        return std::nullopt;
    const std::optional<qint64> sequence = lock.nextSequence();
    if (!sequence)
        return std::nullopt;
    current->activated = *sequence;
    if (!writeEntryFile(folder, *current, nullptr))
        return std::nullopt;
    return current;
}

std::optional<RunningApplication> readEntry(const QString& folder, const RunningApplication& app)
{
    // Only pid and launch stamp of app are used; its other fields may be out of date. Whether the
    // process still runs is not checked.
    return readEntryFile(entryPath(folder, app), { app.pid, app.launched });
}

void removeEntry(const QString& folder, const RunningApplication& app)
{
    // The result is ignored because a reader may already have removed the file.
    QFile::remove(entryPath(folder, app));
}

} // namespace workspace
