#include "platform/filemanager/ListingReadAhead.h"

#include "platform/filemanager/FileCalls.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/ParallelFolderWalk.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace filemanager {

namespace {

// Items in reads done ahead that nobody took yet.
constinit std::atomic<std::size_t> gItemsAhead { 0 };

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FolderState FolderState::of(const struct stat& info)
{
    return { S_ISDIR(info.st_mode), std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
        info.st_mtim, info.st_ctim };
}

bool FolderState::sameAs(const FolderState& other) const
{
    return isFolder && other.isFolder && device == other.device && inode == other.inode
        && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

struct PendingListing {
    enum class State { queued, reading, read, taken };

    QString folder;
    QByteArray path; // the folder's, as the system calls take it
    std::vector<std::uint32_t> position; // in the depth-first walk: item indexes from the top
    // queued -> reading (a worker) -> read -> taken, or queued -> taken (read by the taker).
    std::atomic<State> state { State::queued };
    FolderListing listing; // written before the state turns read

    ~PendingListing()
    {
        if (state == State::read)
            gItemsAhead -= listing.items.size();
    }
};

namespace {

// Reads the folder; its subfolders get reads to hand out when there are workers.
FolderListing readListing(const QString& folder, const std::vector<std::uint32_t>& position);

class ReadAheadPool {
public:
    static ReadAheadPool& instance()
    {
        static ReadAheadPool pool;
        return pool;
    }

    // Whether reads are handed out now: workers exist and the file calls are the system's
    // (a test's are called in order, on the test's thread).
    bool readsAhead()
    {
        std::call_once(started_, [this] {
            for (std::size_t k = defaultWalkThreads(); k > 0; --k)
                workers_.emplace_back([this](std::stop_token stop) { work(stop); });
        });
        return !workers_.empty() && systemFileCallsInUse();
    }

    void hand(const FolderListing& listing)
    {
        std::size_t handed = 0;
        {
            std::lock_guard lock(mutex_);
            handed = queue(listing);
        }
        wakeWorkers(handed);
    }

    FolderListing take(const std::shared_ptr<PendingListing>& pending)
    {
        using State = PendingListing::State;
        State state = State::queued;
        if (pending->state.compare_exchange_strong(state, State::taken)) {
            FolderListing listing = readListing(pending->folder, pending->position);
            hand(listing);
            return listing;
        }
        if (state == State::reading) {
            std::unique_lock lock(mutex_);
            ++waiting_;
            done_.wait(lock, [&] { return pending->state == State::read; });
            --waiting_;
        }
        pending->state = State::taken;
        // Workers that filled the room wait until half of it is free again, so that a walk
        // does not wake them for every folder it takes.
        const std::size_t items = pending->listing.items.size();
        if (gItemsAhead.fetch_sub(items) - items < kReadAheadItems / 2 && full_) {
            std::lock_guard lock(mutex_);
            full_ = false;
            work_.notify_all();
        }
        return std::move(pending->listing);
    }

private:
    struct Queued {
        std::vector<std::uint32_t> position;
        std::weak_ptr<PendingListing> pending;
    };
    // The heap's order: the read the walk needs first on top.
    static bool later(const Queued& a, const Queued& b) { return a.position > b.position; }

    ReadAheadPool() = default;

    // Under the lock: the listing's subfolder reads, queued; how many.
    std::size_t queue(const FolderListing& listing)
    {
        std::size_t handed = 0;
        for (const FolderListing::Subfolder& subfolder : listing.subfolders) {
            if (!subfolder.read)
                continue;
            queue_.push_back({ subfolder.read->position, subfolder.read });
            std::push_heap(queue_.begin(), queue_.end(), later);
            ++handed;
        }
        return handed;
    }

    // Wake-ups cost the walk more than the reads: no more than there are reads.
    void wakeWorkers(std::size_t reads)
    {
        if (reads >= workers_.size())
            work_.notify_all();
        else
            for (; reads > 0; --reads)
                work_.notify_one();
    }

    void work(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        while (work_.wait(lock, stop, [this] {
            // Reads dropped untaken (a walk that stopped) free the room too.
            const std::size_t ahead = gItemsAhead;
            full_ = ahead >= kReadAheadItems || (full_ && ahead >= kReadAheadItems / 2);
            return !queue_.empty() && !full_;
        })) {
            std::pop_heap(queue_.begin(), queue_.end(), later);
            std::shared_ptr<PendingListing> pending = queue_.back().pending.lock();
            queue_.pop_back();
            auto state = PendingListing::State::queued;
            if (!pending
                || !pending->state.compare_exchange_strong(state, PendingListing::State::reading))
                continue;
            lock.unlock();
            FolderListing listing = readListing(pending->folder, pending->position);
            gItemsAhead += listing.items.size();
            lock.lock();
            const std::size_t handed = queue(listing);
            pending->listing = std::move(listing);
            pending->state = PendingListing::State::read;
            if (waiting_ > 0)
                done_.notify_all();
            // Dropped with the lock let go: the last holder frees the reads below it.
            lock.unlock();
            wakeWorkers(handed > 0 ? handed - 1 : 0); // this worker takes one itself
            pending.reset();
            lock.lock();
        }
    }

    std::once_flag started_;
    std::mutex mutex_;
    std::condition_variable_any work_;
    std::condition_variable done_;
    std::vector<Queued> queue_; // a heap
    std::size_t waiting_ = 0; // takers waiting for a read
    std::atomic<bool> full_ { false }; // the reads ahead filled the room
    std::vector<std::jthread> workers_; // last: stopped and joined first
};

bool isPackageFolder(const QByteArray& path, std::string_view name)
{
    if (hasPackageExtension(name))
        return true;
    struct stat info { };
    return ::stat((path + "/Contents/Info.plist").constData(), &info) == 0 && S_ISREG(info.st_mode);
}

FolderListing readListing(const QString& folder, const std::vector<std::uint32_t>& position)
{
    FolderListing listing;
    struct stat info { };
    const QByteArray path = QFile::encodeName(folder);
    if (::lstat(path.constData(), &info) == 0)
        listing.before = FolderState::of(info);
    FolderWalker walker(folder,
        WalkOptions { .subfolders = false,
            .skipHidden = false,
            .skipPackages = false,
            .stayOnVolume = false });
    while (const WalkItem* item = walker.next()) {
        listing.device = item->device;
        const QByteArrayView bytes(item->name.data(), qsizetype(item->name.size()));
        const QString text = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString();
        listing.items.push_back({ std::uint32_t(listing.names.size()),
            std::uint16_t(item->name.size()), std::uint16_t(text.size()),
            std::uint32_t(listing.texts.size()), item->kind, item->inode });
        listing.names.append(item->name);
        listing.texts.append(
            reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    }
    listing.readable = walker.status() != WalkStatus::rootUnreadable;
    if (!listing.readable)
        return listing;
    const bool ahead = ReadAheadPool::instance().readsAhead();
    for (std::size_t i = 0; i < listing.items.size(); ++i) {
        const FolderListing::Item& item = listing.items[i];
        if (item.kind != ItemKind::folder || item.textLength == 0)
            continue;
        const QString subfolder = pathInFolder(folder, listing.text(item));
        const QByteArray subfolderPath = QFile::encodeName(subfolder);
        FolderListing::Subfolder facts { i, isPackageFolder(subfolderPath, listing.name(item)), {},
            nullptr };
        if (::lstat(subfolderPath.constData(), &info) == 0)
            facts.state = FolderState::of(info);
        if (ahead && facts.state.isFolder && facts.state.device == listing.device) {
            facts.read = std::make_shared<PendingListing>();
            facts.read->folder = subfolder;
            facts.read->path = subfolderPath;
            facts.read->position = position;
            facts.read->position.push_back(std::uint32_t(i));
        }
        listing.subfolders.push_back(std::move(facts));
    }
    return listing;
}

} // namespace

FolderListing readListingNow(const QString& folder)
{
    FolderListing listing = readListing(folder, {});
    ReadAheadPool::instance().hand(listing);
    return listing;
}

FolderListing takeListing(const std::shared_ptr<PendingListing>& pending)
{
    FolderListing listing = ReadAheadPool::instance().take(pending);
    struct stat info { };
    const bool changed = ::lstat(pending->path.constData(), &info) != 0
        || !FolderState::of(info).sameAs(listing.before);
    if (changed)
        return readListingNow(pending->folder);
    return listing;
}

FolderListing::Subfolder* FolderListing::subfolder(std::size_t index)
{
    const auto it = std::lower_bound(subfolders.begin(), subfolders.end(), index,
        [](const Subfolder& s, std::size_t i) { return s.index < i; });
    return it != subfolders.end() && it->index == index ? &*it : nullptr;
}

} // namespace filemanager
