/*
 * Holds the registered callbacks in one list in registration order and answers queries with
 * copies, so a caller can go through a result while callbacks are added or removed. The id that
 * add returns is what remove and contains take.
 */
#include "sim/quarkxpress/host/CallbackRegistry.h"

#include <algorithm>

namespace sim::quarkxpress {

std::optional<quint64> CallbackRegistry::add(CallbackEntry entry)
{
    // Flags and priority are not compared, so registering again with another priority is refused
    // and the first entry stays.
    const bool registered = std::any_of(entries_.cbegin(), entries_.cend(), [&](const auto& e) {
        return e.owner == entry.owner && e.code == entry.code && e.proc == entry.proc
            && e.objectProc == entry.objectProc && e.context == entry.context;
    });
    if (registered)
        return std::nullopt;
    // Ids start at 1 and are not used again after a removal or clear.
    entry.id = ++next_;
    entries_ << entry;
    return entry.id;
}

bool CallbackRegistry::remove(quint64 id)
{
    return entries_.removeIf([id](const CallbackEntry& e) { return e.id == id; }) > 0;
}

void CallbackRegistry::removeOwnedBy(const XTensionRecord* owner)
{
    entries_.removeIf([owner](const CallbackEntry& e) { return e.owner == owner; });
}

bool CallbackRegistry::contains(quint64 id) const
{
    return std::any_of(
        entries_.cbegin(), entries_.cend(), [id](const CallbackEntry& e) { return e.id == id; });
}

QList<CallbackEntry> CallbackRegistry::forCode(std::int32_t code, const XTensionRecord* owner) const
{
    QList<CallbackEntry> found;
    for (const CallbackEntry& entry : entries_) {
        if (entry.code == code && (!owner || entry.owner == owner))
            found << entry;
    }
    // The sort must be stable: priorities 5, 0, 5 come out as 0, then the two 5s as registered.
    std::stable_sort(found.begin(), found.end(),
        [](const CallbackEntry& a, const CallbackEntry& b) { return a.priority < b.priority; });
    return found;
}

QList<CallbackEntry> CallbackRegistry::ownedBy(const XTensionRecord* owner) const
{
    QList<CallbackEntry> found;
    for (const CallbackEntry& entry : entries_) {
        if (entry.owner == owner)
            found << entry;
    }
    return found;
}

} // namespace sim::quarkxpress
