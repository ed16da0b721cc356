/*
 * A single worker thread makes the items while the main thread owns the cache of finished ones.
 * item() answers from the cache or puts the version into a one-place slot under the mutex; work()
 * takes it from there, reads with the lock released, and posts a queued call that caches the item
 * before announcing it. The destructor empties the slot, wakes the worker and joins it, so no read
 * outlives the members it uses.
 */
#include "browser/files/MetadataItemReads.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <utility>

// thread_ is the last member declared, so the mutex, the condition variable and the flags exist
// before work() starts to use them.
MetadataItemReads::MetadataItemReads(QObject* parent)
    : QObject(parent)
    , thread_([this] { work(); })
{
}

MetadataItemReads::~MetadataItemReads()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    wake_.notify_all();
    thread_.join();
}

MetadataItemReads::Version MetadataItemReads::versionOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return { path };
    return { path, info.size(), info.lastModified().toMSecsSinceEpoch() };
}

std::optional<MDItemRef> MetadataItemReads::item(const QString& path)
{
    const Version version = versionOf(path);
    const auto found = std::find_if(
        kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.version == version; });
    if (found != kept_.end()) {
        // splice moves the node without copying it and keeps the iterator valid, so found still
        // points at the entry returned below.
        kept_.splice(kept_.begin(), kept_, found);
        return found->item;
    }
    {
        const std::lock_guard lock(mutex_);
        if (running_ == version || waiting_ == version)
            return std::nullopt;
        waiting_ = version;
    }
    wake_.notify_one();
    return std::nullopt;
}

void MetadataItemReads::work()
{
    for (;;) {
        Version version;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_; });
            if (stopping_)
                return;
            // The slot and running_ change under one lock, so item() cannot see a version that has
            // left the one and not yet reached the other.
            version = *std::exchange(waiting_, std::nullopt);
            running_ = version;
        }
        const MDItemRef item = MDItemCreate(version.path);
        {
            const std::lock_guard lock(mutex_);
            running_.reset();
        }
        // Dropped unrun when this object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, version, item] {
                keep(version, item);
                emit itemRead(version.path);
            },
            Qt::QueuedConnection);
    }
}

void MetadataItemReads::keep(const Version& version, const MDItemRef& item)
{
    kept_.push_front({ version, item });
    if (kept_.size() > kKeptItems)
        kept_.pop_back();
}
