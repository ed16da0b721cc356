#pragma once

// The open-with panel's list of applications as the preference record keeps it: at most 50
// entries, oldest first, each an application's file specification and whether it is the
// chosen one (at most one is). A stored count outside 0 to 50 is read as the nearer end, so
// nothing past the table is ever read or written.

#include "carbon/common/PreferenceLayout.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace carbon {

inline constexpr std::size_t kMaxOpenWithApplications = 50;

struct OpenWithEntry {
    FSSpec application;
    bool chosen = false;

    bool operator==(const OpenWithEntry&) const = default;
};
using OpenWithEntries = std::vector<OpenWithEntry>;

OpenWithEntries ReadOpenWithEntries(const PrefBytes& bytes);
// The entries, their chosen flags and their count; the chosen flags past the count are
// cleared. False when an entry's name cannot be stored whole (PrefBytes::setFileSpec).
bool WriteOpenWithEntries(PrefBytes bytes, const OpenWithEntries& entries);

void ClearChosenApplication(OpenWithEntries& entries);
// Only the row's entry is chosen; none for a row outside the list.
void ChooseApplicationRow(OpenWithEntries& entries, std::optional<std::size_t> row);
std::optional<std::size_t> ChosenApplicationRow(const OpenWithEntries& entries);

// The application becomes the chosen entry: it replaces the entry of the same file name
// (compared byte for byte as stored), else it is appended, the oldest entry dropped from a
// full list (of `limit` entries).
void AddApplication(OpenWithEntries& entries, const FSSpec& application,
    std::size_t limit = kMaxOpenWithApplications);

// Removes the row's entry: the one that takes its place becomes the chosen one, or the new
// last one when the last was removed, none when the list is empty. False, and nothing
// changed, for a row outside the list.
bool RemoveApplicationRow(OpenWithEntries& entries, std::size_t row);

// Drops the entries whose application is gone, in order; true when any was.
bool PruneGoneApplications(
    OpenWithEntries& entries, const std::function<bool(const FSSpec&)>& exists);

} // namespace carbon
