#include "sim/quarkxpress/host/HostHandles.h"

namespace sim::quarkxpress {

xtboxrec* HostHandles::makeBoxRecord(const xtboxrec& record)
{
    auto copy = std::make_unique<xtboxrec>(record);
    xtboxrec* pointer = copy.get();
    boxRecords_.emplace(pointer, std::move(copy));
    return pointer;
}

bool HostHandles::isBoxRecord(const xtboxrec* record) const
{
    return boxRecords_.count(record) > 0;
}

bool HostHandles::disposeBoxRecord(xtboxrec* record)
{
    return boxRecords_.erase(record) > 0;
}

LiveHandles HostHandles::live() const
{
    return { strings.live(), files.live(), uris.live(), bundles.live(), int(boxRecords_.size()),
        resourceSpecs.live(), metalists.live(), preferenceFiles.live() };
}

void HostHandles::clear()
{
    strings.clear();
    files.clear();
    uris.clear();
    bundles.clear();
    resourceSpecs.clear();
    metalists.clear();
    preferenceFiles.clear();
    boxRecords_.clear();
}

} // namespace sim::quarkxpress
