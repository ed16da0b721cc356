/*
 * Finds, installs, updates and removes the product item on disk. A new copy is made under a stage
 * name in the destination folder and then renamed into place, and an old copy is renamed to a
 * stage name before it is deleted. A found item is known by its device and inode, checked before
 * and after it is moved. installItem and removeItem hand the old copy on as an AsideItem, which
 * deleteAside deletes as a separate step; sweepLeftovers clears away stage names that remained.
 */
#include "installer/ProductFiles.h"

#include "installer/CocoaFormat.h"
#include "installer/InstallerTexts.h"
#include "platform/filemanager/Descriptor.h"
#include "platform/filemanager/FileCopy.h"
#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FolderEntries.h"
#include "platform/filemanager/TreeCopy.h"
#include "platform/filemanager/TreeRemoval.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <dirent.h>

using filemanager::Descriptor;
using filemanager::FileCalls;

namespace installer {

namespace {

// Marks both staged and put-aside copies; sweepFolder deletes whatever bears it, so no lasting
// item may begin this way.
constexpr char kStagePrefix[] = ".orvella-installer-";
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The folder at a path, following links on the way (the host's folder and the destination
// are where the user put them).
Descriptor openFolderPath(const QString& path)
{
    FileCalls& calls = filemanager::fileCalls();
    return Descriptor(
        calls, calls.openAt(AT_FDCWD, QFile::encodeName(path).constData(), kFolderFlags, 0));
}

// A folder inside another, never through a link.
Descriptor openFolderIn(int dirFd, const std::string& name)
{
    FileCalls& calls = filemanager::fileCalls();
    return Descriptor(calls, calls.openAt(dirFd, name.c_str(), kFolderFlags | O_NOFOLLOW, 0));
}

// The folder that holds a found item, reached from the host's folder without following a
// link; a failure to open it is set in *failure.
Descriptor openHoldingFolder(const PlacedItem& item, FileFailure* failure)
{
    const Descriptor host = openFolderPath(item.hostFolder);
    Descriptor folder = host ? openFolderIn(host.get(), item.folderName)
                             : Descriptor(filemanager::fileCalls(), -1);
    if (!folder)
        failure->error = errno;
    return folder;
}

// A rename keeps these two numbers, so an item can be recognised under its new name.
struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Identity&) const = default;
};

// Tells what stands at a name, a link counting as itself. Nothing comes back when the name is
// missing, but also when statx fails for another reason.
std::optional<Identity> identityAt(int dirFd, const char* name)
{
    struct statx info { };
    if (filemanager::fileCalls().statxAt(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_INO, &info) != 0)
        return std::nullopt;
    // The major number fills the upper 32 bits and the minor the lower: device 8:1 becomes
    // 34359738369.
    return Identity { std::uint64_t(info.stx_dev_major) << 32 | info.stx_dev_minor, info.stx_ino };
}

Identity identityOf(const PlacedItem& item)
{
    return { item.device, item.inode };
}

std::string newStageName()
{
    // The prefix has 19 characters and the two numbers 16, which with the closing null makes 36 of
    // the 48.
    char name[48];
    QRandomGenerator* random = QRandomGenerator::global();
    std::snprintf(
        name, sizeof name, "%s%08x%08x", kStagePrefix, random->generate(), random->generate());
    return name;
}

bool isStageName(const std::string& name)
{
    return name.rfind(kStagePrefix, 0) == 0;
}

bool isFolderEntry(int dirFd, const filemanager::FolderEntry& entry)
{
    // Some file systems do not give the type with the entry; then statx is asked. A link to a
    // folder does not count as a folder either way.
    if (entry.type != DT_UNKNOWN)
        return entry.type == DT_DIR;
    struct statx info { };
    return filemanager::fileCalls().statxAt(
               dirFd, entry.name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info)
        == 0
        && S_ISDIR(info.stx_mode);
}

QString below(const QString& folder, const std::string& relative)
{
    return folder + u'/' + QFile::decodeName(QByteArray::fromStdString(relative));
}

// Puts the staged copy in the place of the earlier copy standing at the item's name in the
// folder, which then lies at *aside. One exchange where the file system has it, else the
// earlier copy renamed aside and the new one in. 0 or the errno; then nothing has moved.
int exchangeInPlace(int dirFd, const std::string& stage, const std::string& item,
    const Identity& earlier, std::string* aside)
{
    FileCalls& calls = filemanager::fileCalls();
    // After the exchange the earlier copy bears the stage name. There is no moment at which the
    // item's name is empty.
    if (calls.renameAt2(dirFd, stage.c_str(), dirFd, item.c_str(), RENAME_EXCHANGE) == 0) {
        if (identityAt(dirFd, stage.c_str()) != earlier) {
            // Something else took the earlier copy's place meanwhile: it goes back.
            calls.renameAt2(dirFd, stage.c_str(), dirFd, item.c_str(), RENAME_EXCHANGE);
            return EEXIST;
        }
        *aside = stage;
        return 0;
    }
    // These three mean that the exchange is not supported here, so separate renames follow;
    // another error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    *aside = newStageName();
    // Between this rename and the one that brings the new copy in, nothing stands at the item's
    // name. Neither overwrites: a name taken meanwhile gives an error.
    if (const int error
        = filemanager::renameNoReplace(calls, dirFd, item.c_str(), dirFd, aside->c_str()))
        return error;
    if (identityAt(dirFd, aside->c_str()) != earlier) {
        filemanager::renameNoReplace(calls, dirFd, aside->c_str(), dirFd, item.c_str());
        return EEXIST;
    }
    if (const int error
        = filemanager::renameNoReplace(calls, dirFd, stage.c_str(), dirFd, item.c_str())) {
        filemanager::renameNoReplace(calls, dirFd, aside->c_str(), dirFd, item.c_str());
        return error;
    }
    return 0;
}

void sweepFolder(int dirFd)
{
    // The list is read before the first deletion, so deleting does not disturb the reading. What
    // cannot be removed is passed over.
    std::vector<filemanager::FolderEntry> entries;
    filemanager::readFolderEntries(filemanager::fileCalls(), dirFd, &entries);
    for (const filemanager::FolderEntry& entry : entries) {
        std::string remaining;
        if (isStageName(entry.name))
            filemanager::removeTreeAt(
                filemanager::fileCalls(), dirFd, entry.name.c_str(), &remaining);
    }
}

} // namespace

AsideItem::AsideItem(int folderFd, std::string name, QString folderPath)
    : folderFd_(folderFd)
    , name_(std::move(name))
    , folderPath_(std::move(folderPath))
{
}

// Closes the folder but leaves the item on disk; deleting it takes deleteAside, which needs this
// object still alive.
AsideItem::~AsideItem()
{
    if (folderFd_ >= 0)
        filemanager::fileCalls().close(folderFd_);
}

QString PlacedItem::path() const
{
    return below(hostFolder, folderName) + u'/' + itemName;
}

// Both forms fill their places in a single arg call, so a path that itself contains "%2" is not
// filled again.
QString errorText(const FileFailure& failure)
{
    const QString reason = filemanager::fileErrorDescription(failure.error);
    const QString description = failure.action == FileFailure::Action::copy
        ? QStringLiteral("“%1” cannot be copied to “%2”: %3")
              .arg(failure.path, failure.destination, reason)
        : QStringLiteral("“%1” cannot be removed: %2").arg(failure.path, reason);
    return cocoaFormat(texts::kErrorText, { description, QString::number(failure.error) });
}

std::optional<PlacedItem> findEarlierCopy(const QString& hostFolder, const QString& itemName)
{
    const Descriptor host = openFolderPath(hostFolder);
    std::vector<filemanager::FolderEntry> entries;
    if (!host || filemanager::readFolderEntries(filemanager::fileCalls(), host.get(), &entries))
        return std::nullopt;
    const QByteArray item = QFile::encodeName(itemName);
    // Looks one level down, in the folders directly inside the host's; the first hit in listing
    // order wins and further copies are not reported.
    for (const filemanager::FolderEntry& entry : entries) {
        if (!isFolderEntry(host.get(), entry))
            continue;
        const Descriptor folder = openFolderIn(host.get(), entry.name);
        if (!folder)
            continue;
        if (const std::optional<Identity> found = identityAt(folder.get(), item.constData()))
            return PlacedItem { hostFolder, entry.name, itemName, found->device, found->inode };
    }
    return std::nullopt;
}

FileFailure checkRemovable(const PlacedItem& item)
{
    FileFailure failure;
    failure.action = FileFailure::Action::remove;
    failure.path = item.path();
    const Descriptor folder = openHoldingFolder(item, &failure);
    if (!folder)
        return failure;
    std::string blocking;
    failure.error = filemanager::checkTreeRemovableAt(filemanager::fileCalls(), folder.get(),
        QFile::encodeName(item.itemName).constData(), &blocking);
    const QString folderPath = below(item.hostFolder, item.folderName);
    // A blocking path of "." stands for the holding folder itself; another one is relative to it
    // and is joined on.
    if (failure)
        failure.path = blocking == "." ? folderPath : below(folderPath, blocking);
    return failure;
}

Outcome installItem(const QString& source, const QString& destinationFolder,
    const std::optional<PlacedItem>& earlierCopy)
{
    Outcome outcome;
    FileFailure& failure = outcome.failure;
    failure.path = source;
    failure.destination = destinationFolder;
    // The last part of the source path: "KestrinProduct/Orvella 7 Menu Plug-In" gives "Orvella 7
    // Menu Plug-In". A slash at the end would give an empty name.
    const std::string item = QFile::encodeName(source.section(u'/', -1)).toStdString();
    Descriptor destination = openFolderPath(destinationFolder);
    if (!destination) {
        failure.error = errno;
        return outcome;
    }
    const std::optional<Identity> standing = identityAt(destination.get(), item.c_str());
    // Three cases: the name is free, the earlier copy stands there and is exchanged, or something
    // else stands there and the install stops with EEXIST before copying.
    const bool inPlace = standing && earlierCopy && *standing == identityOf(*earlierCopy);
    if (standing && !inPlace) {
        failure.error = EEXIST;
        return outcome;
    }

    FileCalls& calls = filemanager::fileCalls();
    // The stage lies in the destination folder, so that placing it is a rename within one folder
    // and a half-made copy does not bear the item's name.
    const std::string stage = newStageName();
    const QByteArray stagePath = QFile::encodeName(destinationFolder) + '/' + stage.c_str();
    failure.error = filemanager::copyTreeItem(
        calls, QFile::encodeName(source).constData(), stagePath.constData(), true);
    if (failure)
        return outcome;
    std::string aside;
    failure.error = inPlace
        ? exchangeInPlace(destination.get(), stage, item, identityOf(*earlierCopy), &aside)
        : filemanager::renameNoReplace(
            calls, destination.get(), stage.c_str(), destination.get(), item.c_str());
    if (failure) {
        std::string remaining;
        filemanager::removeTreeAt(calls, destination.get(), stage.c_str(), &remaining);
        return outcome;
    }
    // The copy reached the disk before it went in place; this makes the rename last too, and
    // nothing is undone when it cannot.
    calls.fsync(destination.get());
    if (inPlace) {
        // release hands the descriptor to the AsideItem, which closes it later; destination must
        // not be used after this.
        outcome.aside
            = std::make_shared<AsideItem>(destination.release(), aside, destinationFolder);
    } else if (earlierCopy) {
        // The earlier copy lies in another folder and goes after the new one is in place. If it
        // cannot be moved, the install still counts as done and remains says why.
        Outcome removed = removeItem(*earlierCopy);
        outcome.remains = removed.failure;
        outcome.aside = std::move(removed.aside);
    }
    return outcome;
}

Outcome removeItem(const PlacedItem& item)
{
    Outcome outcome;
    FileFailure& failure = outcome.failure;
    failure.action = FileFailure::Action::remove;
    failure.path = item.path();
    Descriptor folder = openHoldingFolder(item, &failure);
    if (!folder)
        return outcome;
    const std::string name = QFile::encodeName(item.itemName).toStdString();
    if (identityAt(folder.get(), name.c_str()) != identityOf(item)) {
        failure.error = ENOENT; // not the item that was found
        return outcome;
    }
    FileCalls& calls = filemanager::fileCalls();
    const std::string aside = newStageName();
    failure.error = filemanager::renameNoReplace(
        calls, folder.get(), name.c_str(), folder.get(), aside.c_str());
    // The item could have been replaced between the check and the rename; if so, what was moved is
    // put back.
    if (!failure && identityAt(folder.get(), aside.c_str()) != identityOf(item)) {
        filemanager::renameNoReplace(
            calls, folder.get(), aside.c_str(), folder.get(), name.c_str());
        failure.error = ENOENT;
    }
    if (failure)
        return outcome;
    outcome.aside = std::make_shared<AsideItem>(
        folder.release(), aside, below(item.hostFolder, item.folderName));
    return outcome;
}

FileFailure deleteAside(const AsideItem& aside)
{
    FileFailure remains;
    remains.action = FileFailure::Action::remove;
    std::string remaining = aside.name();
    remains.error = aside.folderFd() < 0 ? EBADF
                                         : filemanager::removeTreeAt(filemanager::fileCalls(),
                                             aside.folderFd(), aside.name().c_str(), &remaining);
    if (remains)
        remains.path = below(aside.folderPath(), remaining);
    return remains;
}

// Must not run while an install or removal is under way, whose copies bear the same prefix.
void sweepLeftovers(const QString& hostFolder, const QString& destinationFolder)
{
    const Descriptor host = openFolderPath(hostFolder);
    std::vector<filemanager::FolderEntry> entries;
    if (host && !filemanager::readFolderEntries(filemanager::fileCalls(), host.get(), &entries)) {
        for (const filemanager::FolderEntry& entry : entries) {
            if (!isFolderEntry(host.get(), entry))
                continue;
            if (const Descriptor folder = openFolderIn(host.get(), entry.name))
                sweepFolder(folder.get());
        }
    }
    // Opened by its own path because a chosen destination can lie outside the host's folder or
    // behind a link, which the loop above passes over.
    if (const Descriptor destination = openFolderPath(destinationFolder))
        sweepFolder(destination.get());
}

} // namespace installer
