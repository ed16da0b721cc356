#pragma once

// Answers of the MIME database kept by key for every thread: the database lets one caller in
// at a time, and readers on many threads would queue on it file by file.

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <shared_mutex>

namespace launchservices {

class SharedTexts {
public:
    std::optional<QString> find(const QString& key) const
    {
        const std::shared_lock lock(mutex_);
        const auto found = texts_.constFind(key);
        return found == texts_.constEnd() ? std::nullopt : std::optional(*found);
    }
    void insert(const QString& key, const QString& text)
    {
        const std::unique_lock lock(mutex_);
        texts_.insert(key, text);
    }

private:
    mutable std::shared_mutex mutex_;
    QHash<QString, QString> texts_;
};

} // namespace launchservices
