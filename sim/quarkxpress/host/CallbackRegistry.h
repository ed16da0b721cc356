#pragma once

// The callbacks XTensions registered: by code, with flags and priority. The host calls those
// of a code by priority (lower first), then in the order they were registered.

#include "platform/xtkit/xtkit.h"

#include <QList>

#include <optional>

namespace sim::quarkxpress {

struct XTensionRecord;

struct CallbackEntry {
    quint64 id = 0;
    XTensionRecord* owner = nullptr;
    std::int32_t code = 0;
    std::uint32_t flags = 0;
    std::int32_t priority = 0;
    XTCallbackProc proc = nullptr; // registered through the set-up record
    XTObjectCallbackProc objectProc = nullptr; // registered through QXPXTCallback
    void* context = nullptr;
};

class CallbackRegistry {
public:
    // The entry's id; nothing when the owner has registered that function (and context) for
    // the code already.
    std::optional<quint64> add(CallbackEntry entry);
    bool remove(quint64 id);
    void removeOwnedBy(const XTensionRecord* owner);
    bool contains(quint64 id) const;
    // In calling order; those of one owner when it is given.
    QList<CallbackEntry> forCode(std::int32_t code, const XTensionRecord* owner = nullptr) const;
    QList<CallbackEntry> ownedBy(const XTensionRecord* owner) const;
    void clear() { entries_.clear(); }

private:
    QList<CallbackEntry> entries_; // in registration order
    quint64 next_ = 0;
};

} // namespace sim::quarkxpress
