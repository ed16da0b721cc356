#pragma once

// The folder reads of a walk by index (PBGetCatInfoSync), done ahead on worker threads: a
// folder's read hands out reads of its subfolders, which the workers take in the order a
// depth-first walk enters them, so the walk finds most folders already listed. The reads
// done ahead and not yet taken hold at most kReadAheadItems items in all (about 8 MiB); past
// that the workers wait until half of them were taken. A read nobody holds any more is skipped.
// Where there are no workers (defaultWalkThreads()) every read is done by the thread that takes it,
// when it takes it.

#include "platform/filemanager/FolderWalker.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace filemanager {

// The identity and last change of a folder, as lstat tells them.
struct FolderState {
    bool isFolder = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    timespec modified {};
    timespec changed {};

    static FolderState of(const struct stat& info);
    bool sameAs(const FolderState& other) const;
};

struct PendingListing;

// One read of a folder: its items in the folder walk's order, each name as text too, and
// what lstat told of its folders when it was read.
struct FolderListing {
    bool readable = false;
    FolderState before; // the folder as it was when the read began
    std::uint64_t device = 0; // of the items' folder, as the walk met them
    struct Item {
        std::uint32_t nameOffset;
        std::uint16_t nameLength;
        std::uint16_t textLength; // 0 for a name that is not UTF-8
        std::uint32_t textOffset;
        ItemKind kind;
        std::uint64_t inode;
    };
    std::string names;
    std::u16string texts;
    std::vector<Item> items;
    struct Subfolder {
        std::size_t index; // among items
        bool package; // a bundle extension, or a Contents/Info.plist inside
        FolderState state;
        std::shared_ptr<PendingListing> read; // handed out to be read ahead, or none
    };
    std::vector<Subfolder> subfolders; // the folders among items with a text, in order

    std::string_view name(const Item& item) const
    {
        return std::string_view(names).substr(item.nameOffset, item.nameLength);
    }
    QString text(const Item& item) const
    {
        return QString(reinterpret_cast<const QChar*>(texts.data() + item.textOffset),
            qsizetype(item.textLength));
    }
    Subfolder* subfolder(std::size_t index);
};

inline constexpr std::size_t kReadAheadItems = std::size_t(1) << 16;

// Reads the folder at once on this thread, its subfolders handed out to be read ahead.
FolderListing readListingNow(const QString& folder);

// The read of a subfolder that was handed out: waits while a worker reads it, reads it here
// when none has begun, and again when the folder changed since it was read.
FolderListing takeListing(const std::shared_ptr<PendingListing>& pending);

} // namespace filemanager
