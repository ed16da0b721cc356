#pragma once

// Spotlight items of files for the panels: made off the main thread, since a picture of tens of
// megabytes takes a long while to read, and kept per version of the file (its path, size and
// modification time), so that a panel can ask at every refresh and the same file is read once
// while it stays the same.
//
//     if (const std::optional<MDItemRef> item = reads.item(path))
//         show(*item);     // an empty item: no file there, or none that can be read
//     else
//         showPending();   // itemRead(path) follows; ask again then
//
// Only the newest request waits: asking for another file drops a read not yet started, as the
// panel shows one file at a time. Main thread only; itemRead is emitted there.

#include "platform/spotlight/MDItem.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

class MetadataItemReads : public QObject {
    Q_OBJECT

public:
    // Items of this many file versions are kept, the least recently asked dropped first.
    static constexpr std::size_t kKeptItems = 64;

    explicit MetadataItemReads(QObject* parent = nullptr);
    // Waits for the read under way.
    ~MetadataItemReads() override;

    std::optional<MDItemRef> item(const QString& path);

signals:
    void itemRead(const QString& path);

private:
    struct Version {
        QString path;
        qint64 size = -1; // -1: no file
        qint64 modifiedMs = 0;

        bool operator==(const Version&) const = default;
    };
    struct Kept {
        Version version;
        MDItemRef item;
    };

    static Version versionOf(const QString& path);
    void work();
    void keep(const Version& version, const MDItemRef& item);

    std::list<Kept> kept_; // main thread; most recently asked first
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Version> waiting_;
    std::optional<Version> running_;
    bool stopping_ = false;
    std::thread thread_;
};
