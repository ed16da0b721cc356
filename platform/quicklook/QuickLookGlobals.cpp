/*
 * Holds the state the thumbnail code shares across the process: the Ghostscript settings, the
 * remembered render failures and the pointer to the request pool. Settings and failures each have
 * their own mutex, and settings are passed by copy, so a caller keeps a consistent set while
 * another thread changes them. The pool pointer has no lock.
 */
#include "platform/quicklook/QuickLookGlobals.h"

#include "platform/quicklook/FileVersion.h"

#include <QHash>

#include <deque>
#include <mutex>

namespace quicklook {

namespace {

std::mutex gSettingsMutex;
GhostscriptSettings gGhostscript;

struct RenderFailures {
    std::mutex mutex;
    QHash<QString, FileVersion> byPath;
    // Holds the same paths as byPath; both change under one lock.
    std::deque<QString> oldestFirst; // each path once
};

RenderFailures& renderFailures()
{
    static RenderFailures failures;
    return failures;
}

} // namespace

QPointer<ThumbnailRequests>& sharedThumbnailRequests()
{
    static QPointer<ThumbnailRequests> requests;
    return requests;
}

bool renderFailedBefore(const FileVersion& version)
{
    RenderFailures& failures = renderFailures();
    const std::lock_guard lock(failures.mutex);
    const auto found = failures.byPath.constFind(version.path);
    return found != failures.byPath.cend() && *found == version;
}

void rememberRenderFailure(const FileVersion& version)
{
    RenderFailures& failures = renderFailures();
    const std::lock_guard lock(failures.mutex);
    // A path already known keeps its place in the queue and only has its version replaced, so it
    // pushes no other file out. The limit must be at least 1, as front() needs an entry.
    if (!failures.byPath.contains(version.path)) {
        if (failures.oldestFirst.size() >= size_t(kMaxRememberedFailures)) {
            failures.byPath.remove(failures.oldestFirst.front());
            failures.oldestFirst.pop_front();
        }
        failures.oldestFirst.push_back(version.path);
    }
    failures.byPath.insert(version.path, version);
}

GhostscriptSettings ghostscriptSettings()
{
    const std::lock_guard lock(gSettingsMutex);
    return gGhostscript;
}

void setGhostscriptSettings(const GhostscriptSettings& settings)
{
    const std::lock_guard lock(gSettingsMutex);
    gGhostscript = settings;
}

} // namespace quicklook
