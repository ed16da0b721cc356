#pragma once

// The installer's work on disk, done so that the host never lacks a working copy of the
// product: a new copy is made in a hidden staging item of the destination folder and synced,
// then put in place in one step (exchanged with the earlier copy standing there, else renamed
// in without replacing anything); an earlier copy goes only after that, first renamed aside,
// then deleted, which may be left until the user has seen the outcome. A stage or aside item
// left by an interrupted run is swept at the next one.
// Nothing follows a symbolic link beside the host: the earlier copy is looked for, checked
// and removed through folders opened without following links, and a link is removed as a
// link. Every system call goes through filemanager::fileCalls(). Off the main thread.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace installer {

// An item in a folder directly inside the host's folder, as it was found.
struct PlacedItem {
    QString hostFolder;
    std::string folderName; // as the file system names it
    QString itemName;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    QString path() const;
};

struct FileFailure {
    enum class Action { copy, remove };
    Action action = Action::copy;
    int error = 0; // errno; 0 when nothing failed
    QString path; // the item that could not be copied or removed
    QString destination; // where a copy went
    explicit operator bool() const { return error != 0; }
};

// The error text of a failure: "%@ (%li)" with its description and code.
QString errorText(const FileFailure& failure);

// The first folder directly inside the host's folder, in the order the file system lists
// them, that holds an item (of any kind) of that name. Links among those folders are not
// followed. Nothing when there is none or the host's folder cannot be read.
std::optional<PlacedItem> findEarlierCopy(const QString& hostFolder, const QString& itemName);

// Whether the item could be removed (access rights of its folder and of everything in it); a
// failure names what is in the way.
FileFailure checkRemovable(const PlacedItem& item);

// An earlier copy renamed aside in its folder (held open), still to be deleted.
class AsideItem {
public:
    AsideItem(int folderFd, std::string name, QString folderPath);
    ~AsideItem();
    AsideItem(const AsideItem&) = delete;
    AsideItem& operator=(const AsideItem&) = delete;

    int folderFd() const { return folderFd_; }
    const std::string& name() const { return name_; }
    const QString& folderPath() const { return folderPath_; }

private:
    int folderFd_;
    std::string name_;
    QString folderPath_;
};

struct Outcome {
    FileFailure failure; // the work failed; nothing was changed
    FileFailure remains; // the work was done, but the earlier copy could not be put aside
    std::shared_ptr<AsideItem> aside; // the earlier copy, out of the way, for deleteAside
};

// Copies the item at source into the destination folder under its own name. With an earlier
// copy, that copy is replaced: exchanged when it is the item at the destination, else put
// aside once the new one is in place; either way it is left to deleteAside. Any other item of that
// name at the destination fails the copy (EEXIST) before anything is written.
Outcome installItem(const QString& source, const QString& destinationFolder,
    const std::optional<PlacedItem>& earlierCopy);

// Removes the item from its place: renamed aside (the failure, when that is refused), to be
// deleted by deleteAside.
Outcome removeItem(const PlacedItem& item);

// Deletes an item put aside; a failure names what stays.
FileFailure deleteAside(const AsideItem& aside);

// Removes what interrupted runs left in the folders directly inside the host's folder and in
// the destination folder.
void sweepLeftovers(const QString& hostFolder, const QString& destinationFolder);

} // namespace installer
