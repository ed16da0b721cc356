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
            return answered(pictureID, *known);
        // Reordered or reloaded in place.
        rebuild(records);
        const qint64 found = indexes_.value(pictureID, -1);
        return found < 0 ? -1 : answered(pictureID, found);
    }
    // An id given since the index was made, or none at all. The host renumbers a record
    // right after it was looked up by its old id, so that record is tried before a search.
    const bool renumbered = lastFound_ >= 0 && std::size_t(lastFound_) < records.size()
        && records[std::size_t(lastFound_)].pictureID == pictureID;
    if (renumbered)
        indexes_.remove(lastFoundID_);
    const qint64 found = renumbered ? lastFound_ : searchFromFront(records, pictureID);
    if (found < 0)
        return -1;
    indexes_.insert(pictureID, found);
    return answered(pictureID, found);
}

qint64 PictureIDIndex::answered(qint64 pictureID, qint64 index)
{
    lastFoundID_ = pictureID;
    lastFound_ = index;
    return index;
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
