#include "browser/core/PictureIDIndex.h"

#include <algorithm>

namespace {

qint64 searchFromFront(std::span<const picinfo> records, qint64 pictureID)
{
    const auto found = std::find_if(records.begin(), records.end(),
        [pictureID](const picinfo& r) { return r.pictureID == pictureID; });
    return found == records.end() ? -1 : qint64(found - records.begin());
}

} // namespace

qint64 PictureIDIndex::indexOf(std::span<const picinfo> records, qint64 pictureID)
{
    // Allocated again, grown or shrunk: every index may have moved.
    if (!built_ || records.data() != builtFor_ || records.size() != builtCount_)
        rebuild(records);
    const auto known = indexes_.constFind(pictureID);
    if (known != indexes_.constEnd()) {
        if (records[std::size_t(*known)].pictureID == pictureID)
            return *known;
        // Reordered or reloaded in place.
        rebuild(records);
        return indexes_.value(pictureID, -1);
    }
    // An id given since the index was made (a renumbered record), or none at all.
    const qint64 found = searchFromFront(records, pictureID);
    if (found >= 0)
        indexes_.insert(pictureID, found);
    return found;
}

void PictureIDIndex::rebuild(std::span<const picinfo> records)
{
    indexes_.clear();
    indexes_.reserve(qsizetype(records.size()));
    // From the back, so that the first record with an id keeps it.
    for (std::size_t i = records.size(); i-- > 0;)
        indexes_.insert(records[i].pictureID, qint64(i));
    builtFor_ = records.data();
    builtCount_ = records.size();
    built_ = true;
}
