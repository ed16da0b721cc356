/*
 * Remembers the stamps and pixel sizes of linked files while a request runs. A path is tried
 * against the read-ahead cursor, then by its string's data, then by its text, and gets a new entry
 * when all three fail. A read ahead fills the stamps on threads and lines up the cursor, which
 * later calls in the same order move on one step each.
 */
#include "sim/indesign/events/RequestFiles.h"

#include "sim/indesign/model/OnThreads.h"

#include <limits>

namespace sim::indesign {

RequestFiles::File& RequestFiles::file(const QString& path)
{
    const Key key(path.constData(), path.size());
    // The cursor moves only on a match; a path asked for out of turn goes to the lookups and
    // leaves it in place.
    if (nextAhead_ < ahead_.size() && ahead_[nextAhead_].key == key)
        return files_[ahead_[nextAhead_++].file];
    if (const auto known = byData_.constFind(key); known != byData_.cend())
        return files_[*known];
    auto found = byPath_.constFind(path);
    if (found == byPath_.cend()) {
        found = byPath_.insert(path, files_.size());
        files_.push_back({ path, {}, false, {} });
    }
    // An equal path held in another string gets its own key to the same entry, so its file is not
    // read again.
    byData_.insert(key, *found);
    return files_[*found];
}

RequestFiles::File& RequestFiles::stamped(File& file)
{
    if (!file.stamped) {
        file.stamp = fileStamp(file.path);
        file.stamped = true;
    }
    return file;
}

std::optional<FileStamp> RequestFiles::stamp(const QString& path)
{
    return stamped(file(path)).stamp;
}

std::optional<QSize> RequestFiles::pixelSize(const QString& path, PixelSizeCache& sizes)
{
    File& known = stamped(file(path));
    // The outer optional says whether the size was looked up, the inner one whether there was any,
    // so a failed lookup is not repeated.
    if (!known.pixels)
        known.pixels = sizes.pixelSize(known.path, known.stamp);
    return *known.pixels;
}

void RequestFiles::stampAhead(const std::vector<const QString*>& paths, const QStringList* files,
    const std::vector<qsizetype>& positions)
{
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    ahead_.clear();
    nextAhead_ = 0;
    std::vector<Ahead> ahead;
    ahead.reserve(paths.size());
    // One slot for each distinct file: positions 0, 1, 0 make two entries, and the third path
    // reuses the first. Each path needs a position within the list.
    std::vector<std::size_t> fileAt(files ? files->size() : 0, kNone);
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString& path = *paths[i];
        std::size_t index = 0;
        if (files) {
            // Found through the cursor next, so kept out of the lookups.
            std::size_t& known = fileAt[positions[i]];
            if (known == kNone) {
                known = files_.size();
                files_.push_back({ path, {}, false, {} });
            }
            index = known;
        } else {
            index = std::size_t(&file(path) - files_.data());
        }
        if (!files_[index].stamped) {
            // Set before the read so that a second path to the same file does not queue it twice;
            // the threads then write to separate entries.
            files_[index].stamped = true; // by the read below
            unread.push_back(index);
        }
        ahead.push_back({ Key(path.constData(), path.size()), index });
    }
    ahead_ = std::move(ahead);
    onThreads(unread.size(), [&](std::size_t i) {
        File& read = files_[unread[i]];
        read.stamp = fileStamp(read.path);
    });
}

} // namespace sim::indesign
