#pragma once

// The objects the host hands to XTensions by reference: strings, file references, URIs,
// resource bundles, box record copies and open preference files. A reference the host did not
// hand out, or one already released, is refused, and each kind has references of its own, so
// a file reference passed as a string is refused too.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"
#include "sim/quarkxpress/host/xd/MetaList.h"
#include "sim/quarkxpress/host/xd/ResourceSpec.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace sim::quarkxpress {

template <class Ref, class Value = QString> class HandleTable {
public:
    explicit HandleTable(quintptr base)
        : next_(base)
    {
    }
    Ref make(const Value& value)
    {
        const quintptr id = ++next_;
        values_.insert(id, value);
        return reinterpret_cast<Ref>(id);
    }
    const Value* find(Ref ref) const
    {
        const auto it = values_.constFind(reinterpret_cast<quintptr>(ref));
        return it == values_.cend() ? nullptr : &*it;
    }
    Value* find(Ref ref)
    {
        const auto it = values_.find(reinterpret_cast<quintptr>(ref));
        return it == values_.end() ? nullptr : &*it;
    }
    bool release(Ref ref) { return values_.remove(reinterpret_cast<quintptr>(ref)) > 0; }
    int live() const { return int(values_.size()); }
    void clear() { values_.clear(); }

private:
    quintptr next_;
    QHash<quintptr, Value> values_;
};

// Copies of records the host hands out, each disposed by the XTension.
template <class Record> class RecordCopies {
public:
    Record* make(const Record& record)
    {
        auto copy = std::make_unique<Record>(record);
        Record* pointer = copy.get();
        records_.emplace(pointer, std::move(copy));
        return pointer;
    }
    bool contains(const Record* record) const { return records_.count(record) > 0; }
    bool dispose(Record* record) { return records_.erase(record) > 0; }
    int live() const { return int(records_.size()); }
    void clear() { records_.clear(); }

private:
    std::unordered_map<const Record*, std::unique_ptr<Record>> records_;
};

struct LiveHandles {
    int strings = 0;
    int files = 0;
    int uris = 0;
    int bundles = 0;
    int boxRecords = 0;
    int resourceSpecs = 0;
    int metalists = 0;
    int memoryBlocks = 0;
    int preferenceFiles = 0;
    int images = 0;
    bool operator==(const LiveHandles&) const = default;
};

class HostHandles {
public:
    HandleTable<QXStringRef> strings { 0x10000000 };
    HandleTable<XTFileRef> files { 0x20000000 }; // POSIX paths
    HandleTable<XTURIRef> uris { 0x30000000 }; // POSIX paths
    HandleTable<XTHandle> bundles { 0x40000000 }; // bundle folders
    HandleTable<XTHandle, ResourceSpec> resourceSpecs { 0x50000000 };
    HandleTable<XTMetalistRef, MetaList> metalists { 0x60000000 };
    HandleTable<XTImageRef, QImage> images { 0x70000000 }; // pictures' previews
    PreferenceFiles preferenceFiles;

    RecordCopies<xtcarbonboxrec> carbonBoxRecords;

    xtboxrec* makeBoxRecord(const xtboxrec& record);
    bool isBoxRecord(const xtboxrec* record) const;
    bool disposeBoxRecord(xtboxrec* record);

    // Memory Manager handles (platform/carbon/Handles.h) the host fills for an XTension and
    // takes back when it releases what they belong to; null for an empty block.
    char** makeMemoryBlock(const QByteArray& bytes);
    bool disposeMemoryBlock(char** block);

    LiveHandles live() const;
    void clear();

private:
    RecordCopies<xtboxrec> boxRecords_;
    std::unordered_set<char**> memoryBlocks_;
};

} // namespace sim::quarkxpress
