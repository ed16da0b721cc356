#pragma once

// The running-application registry: a private folder holding one entry file per registered
// program. Entry files are replaced atomically, so readers need no lock; writers serialize on
// the folder's lock file, which also holds the sequence that stamps launches and activations
// (strictly increasing, however close together they come). Any reader removes the entries of
// processes that are gone, so a program that crashed disappears at the next look.

#include "platform/workspace/RunningApplication.h"

#include <QString>

#include <optional>
#include <vector>

namespace workspace {

// The folder in use; empty restores the default, "orvella-workspace" in the user's runtime
// folder ($XDG_RUNTIME_DIR).
void setRegistryFolder(const QString& path);
QString registryFolder();

// Creates the folder (mode 0700) when it is missing; false, with the reason, when it cannot
// be created or is not a folder of this user that only this user may write.
bool ensureRegistryFolder(const QString& folder, QString* error = nullptr);

// The entries of running processes, in launch order. Malformed entries are skipped.
std::vector<RunningApplication> readRunningApplications(const QString& folder);

// The same entries, most recently activated first.
std::vector<RunningApplication> frontToBack(std::vector<RunningApplication> apps);

// Publishes an entry; its launch and activation stamps are the next sequence (a program
// that starts comes to the front). The entry as written, or nothing with the reason.
std::optional<RunningApplication> publishEntry(
    const QString& folder, RunningApplication app, QString* error = nullptr);

// Gives a published entry the next activation stamp; the entry as written, or nothing when
// it is gone, its process has ended or the folder cannot be written.
std::optional<RunningApplication> activateEntry(
    const QString& folder, const RunningApplication& app);

// The entry as its file holds it now; nothing when it is gone or malformed.
std::optional<RunningApplication> readEntry(const QString& folder, const RunningApplication& app);

void removeEntry(const QString& folder, const RunningApplication& app);

} // namespace workspace
