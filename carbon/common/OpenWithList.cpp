/*
 * Reads and writes the application list in the preference record and edits it in memory. Callers
 * read the entries, change them with the functions here and write them back; the editing functions
 * do not touch the record. Those that choose an entry clear all the marks first, which keeps at
 * most one entry chosen.
 */
#include "carbon/common/OpenWithList.h"

#include <algorithm>

namespace carbon {

namespace {

std::size_t storedCount(const PrefBytes& bytes)
{
    // Clamped while still signed and 64 bits wide: -1 becomes 0 and not a huge size, and 60
    // becomes 50.
    return std::size_t(std::clamp<std::int64_t>(
        bytes.integer(PrefItem::openWithCount), 0, std::int64_t(kMaxOpenWithApplications)));
}

bool sameFileName(const FSSpec& first, const FSSpec& second)
{
    // Only the name counts, so an application of the same name in another folder is the same
    // entry.
    return PascalBytes(first.name) == PascalBytes(second.name);
}

} // namespace

OpenWithEntries ReadOpenWithEntries(const PrefBytes& bytes)
{
    OpenWithEntries entries(storedCount(bytes));
    for (std::size_t at = 0; at < entries.size(); ++at) {
        entries[at].application = bytes.fileSpec(PrefItem::openWithApplications, at);
        entries[at].chosen = bytes.integer(PrefItem::openWithChosen, at) != 0;
    }
    // A hand-edited record may mark several: the first one counts.
    ChooseApplicationRow(entries, ChosenApplicationRow(entries));
    return entries;
}

bool WriteOpenWithEntries(PrefBytes bytes, const OpenWithEntries& entries)
{
    const std::size_t count = std::min(entries.size(), kMaxOpenWithApplications);
    bool stored = true;
    // Runs over all 50 slots, not just the listed ones, to clear marks left by a longer list.
    for (std::size_t at = 0; at < kMaxOpenWithApplications; ++at) {
        const bool listed = at < count;
        // The call stands before the && so that later entries are still written after one has
        // failed.
        if (listed)
            stored = bytes.setFileSpec(PrefItem::openWithApplications, entries[at].application, at)
                && stored;
        bytes.setInteger(PrefItem::openWithChosen, listed && entries[at].chosen ? 1 : 0, at);
    }
    bytes.setInteger(PrefItem::openWithCount, std::int64_t(count));
    return stored;
}

void ClearChosenApplication(OpenWithEntries& entries)
{
    for (OpenWithEntry& entry : entries)
        entry.chosen = false;
}

void ChooseApplicationRow(OpenWithEntries& entries, std::optional<std::size_t> row)
{
    ClearChosenApplication(entries);
    if (row && *row < entries.size())
        entries[*row].chosen = true;
}

std::optional<std::size_t> ChosenApplicationRow(const OpenWithEntries& entries)
{
    const auto found
        = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.chosen; });
    if (found == entries.end())
        return std::nullopt;
    return std::size_t(found - entries.begin());
}

void AddApplication(OpenWithEntries& entries, const FSSpec& application, std::size_t limit)
{
    ClearChosenApplication(entries);
    const auto same = std::find_if(entries.begin(), entries.end(),
        [&](const OpenWithEntry& entry) { return sameFileName(entry.application, application); });
    // The entry keeps its position but takes the new specification, whose folder may differ.
    if (same != entries.end()) {
        *same = { application, true };
        return;
    }
    // Keeps the newest limit - 1 entries to make room for one: with a limit of 50, a list of 50
    // loses its first. The limit must be at least 1.
    if (entries.size() >= limit)
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(limit - 1));
    entries.push_back({ application, true });
}

bool RemoveApplicationRow(OpenWithEntries& entries, std::size_t row)
{
    if (row >= entries.size())
        return false;
    entries.erase(entries.begin() + std::ptrdiff_t(row));
    // Removing row 1 of 3 chooses the new row 1; removing row 2 of 3 chooses row 1, now the last.
    ChooseApplicationRow(
        entries, entries.empty() ? std::nullopt : std::optional(std::min(row, entries.size() - 1)));
    return true;
}

bool PruneGoneApplications(
    OpenWithEntries& entries, const std::function<bool(const FSSpec&)>& exists)
{
    // If the chosen entry is dropped, no other takes its place and none is chosen.
    return std::erase_if(entries, [&](const OpenWithEntry& entry) {
        return !exists(entry.application);
    }) > 0;
}

} // namespace carbon
